#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// A light that pulses by its animator: the animator runs for 1.1 s, rests for 2 s, and again, from
// each time its object is shown.
class flareAnim : public vt::Component {
    VT_COMPONENT(flareAnim)
public:
    static constexpr float kOnSeconds = 1.1f;
    static constexpr float kOffSeconds = 2.0f;

    void OnEnable() override;

private:
    vt::Task pulse();
};

} // namespace vantorra
