#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vantorra {

// A toy that the key A sets turning: each press while it stands still gives it 0.89783 s of turning
// about `target`'s position, around the z axis, at 100 degrees per second.
class ObjectRotation : public vt::Component {
    VT_COMPONENT(ObjectRotation)
public:
    static constexpr float kTurnSeconds = 0.89783f;

    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    float timer = 0;
    vt::Ref<vt::GameObject> target;
};

} // namespace vantorra
