/*
 * Keeps an animator switched off until AnimPLay is first called, then flips its "reverseAnim" flag
 * from call to call by counting them.
 */
#include "game/passengers/anim_control.h"

#include "engine/anim/animator.h"

namespace vantorra {

void AnimControl::Start() {
    animator_ = GetComponent<vt::Animator>();
    if (animator_) animator_->setEnabled(false);
}

void AnimControl::AnimPLay() {
    ++calls_;
    if (animator_) {
        animator_->setEnabled(true);
        animator_->SetBool("reverseAnim", false);
    }
    // The first call leaves the flag false; the second sets it true and resets the count, so a
    // third call acts like the first.
    if (calls_ == 2) {
        SetReverse();
        calls_ = 0;
    }
}

void AnimControl::SetReverse() {
    if (animator_) animator_->SetBool("reverseAnim", true);
}

VT_REGISTER_COMPONENT(AnimControl, [](vt::Operations<AnimControl>& ops) {
    ops("AnimPLay", &AnimControl::AnimPLay);
    ops("SetReverse", &AnimControl::SetReverse);
})

} // namespace vantorra
