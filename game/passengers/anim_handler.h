#pragma once

#include "engine/core/component.h"

namespace vt {
class Animator;
}

namespace vantorra {

// Hands an animation on: its own animator stops and the target's starts.
class AnimHandler : public vt::Component {
    VT_COMPONENT(AnimHandler)
public:
    void Fields(vt::FieldVisitor& f) override;
    void AnimHandler1();

    vt::Ref<vt::Animator> target;
};

} // namespace vantorra
