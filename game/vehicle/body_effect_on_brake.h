#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vt {
class Animator;
}

namespace vantorra {

// The nod of a bus body when its wheels pull up: forward after a forward arrival, backward after
// a reverse one.
class BodyEffectOnBrake : public vt::Component {
    VT_COMPONENT(BodyEffectOnBrake)
public:
    void Fields(vt::FieldVisitor& f) override;
    void enableAnimator();
    void enableBackAnimator();

    vt::Ref<vt::Animator> body;
};

} // namespace vantorra
