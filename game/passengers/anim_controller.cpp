/*
 * Publishes itself as the shared instance and holds its animator still from Start on. The two
 * operations only set door flags and do not enable the animator.
 */
#include "game/passengers/anim_controller.h"

#include "engine/anim/animator.h"

namespace vantorra {

vt::Ref<AnimController> AnimController::instance;

void AnimController::Start() {
    instance = this;
    animator_ = GetComponent<vt::Animator>();
    if (animator_) animator_->setEnabled(false);
}

void AnimController::OnDestroy() {
    // Clears the pointer only while it still names this object, so a successor that has already
    // registered stays reachable.
    if (instance.get() == this) instance = nullptr;
}

void AnimController::SetReverseRight() {
    if (animator_) animator_->SetBool("DoorOpenRight", true);
}

void AnimController::SetReverseLeft() {
    if (animator_) animator_->SetBool("DoorOpenLeft", true);
}

VT_REGISTER_COMPONENT(AnimController, [](vt::Operations<AnimController>& ops) {
    ops("SetReverseRight", &AnimController::SetReverseRight);
    ops("SetReverseLeft", &AnimController::SetReverseLeft);
})

} // namespace vantorra
