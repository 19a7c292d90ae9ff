/*
 * Registers itself as its own shared instance, switches its animator off at Start, and offers one
 * operation that sets the left door's flag.
 */
#include "game/passengers/anim_controller1.h"

#include "engine/anim/animator.h"

namespace vantorra {

vt::Ref<AnimController1> AnimController1::instance;

void AnimController1::Start() {
    instance = this;
    animator_ = GetComponent<vt::Animator>();
    if (animator_) animator_->setEnabled(false);
}

void AnimController1::OnDestroy() {
    // A newer instance may have taken over by now, so only its own registration is cleared.
    if (instance.get() == this) instance = nullptr;
}

void AnimController1::SetReverseLeft() {
    if (animator_) animator_->SetBool("DoorOpenLeft", true);
}

VT_REGISTER_COMPONENT(AnimController1, [](vt::Operations<AnimController1>& ops) {
    ops("SetReverseLeft", &AnimController1::SetReverseLeft);
})

} // namespace vantorra
