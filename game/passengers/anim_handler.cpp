/*
 * Switches its own object's animator off and the target's on in one operation; either may be
 * missing, and the other is still handled.
 */
#include "game/passengers/anim_handler.h"

#include "engine/anim/animator.h"

namespace vantorra {

void AnimHandler::Fields(vt::FieldVisitor& f) {
    f("target", target);
}

void AnimHandler::AnimHandler1() {
    if (auto* own = GetComponent<vt::Animator>()) own->setEnabled(false);
    if (target) target->setEnabled(true);
}

VT_REGISTER_COMPONENT(AnimHandler, [](vt::Operations<AnimHandler>& ops) {
    ops("AnimHandler1", &AnimHandler::AnimHandler1);
})

} // namespace vantorra
