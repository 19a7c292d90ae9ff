#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace vantorra {

// One link of a chain of lights: 0.17 s of real time after it lights up, it lights the next.
class FlareHandler : public vt::Component {
    VT_COMPONENT(FlareHandler)
public:
    static constexpr float kDelay = 0.17f;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    vt::Ref<vt::GameObject> otherFlare;

private:
    vt::Task lightNext();
};

} // namespace vantorra
