#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A character that takes one step towards `des` for each "standing" signal of a trigg zone: it
// clears the signal, turns to face `des` and moves towards it by at most the frame's duration in
// metres.
class EnableWalking : public vt::Component {
    VT_COMPONENT(EnableWalking)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    vt::Ref<vt::GameObject> des;
};

// Moves `object` towards `to` by at most `step` metres, turned about the vertical to face it.
void StepTowards(vt::Transform& object, const glm::vec3& to, float step);

} // namespace vantorra
