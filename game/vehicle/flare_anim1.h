#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"

#include <vector>

namespace vantorra {

// Alternating warning lights: the first pair lit for a second of real time, then the second pair
// for a second of game time, round and round while its object is active.
class FlareAnim1 : public vt::Component {
    VT_COMPONENT(FlareAnim1)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    // Lights the first pair (true) or the second.
    void ShowPair(bool first);

    std::vector<vt::Ref<vt::GameObject>> Flares; // four lights, two pairs

private:
    vt::Task blink();
};

} // namespace vantorra
