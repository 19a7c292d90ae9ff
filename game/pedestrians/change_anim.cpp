/*
 * Switches a character to its idle animation on entering a tagged zone; without an animation
 * component nothing happens.
 */
#include "game/pedestrians/change_anim.h"

#include "engine/anim/animation.h"
#include "engine/physics/collider.h"

namespace vantorra {

void ChangeAnim::OnTriggerEnter(vt::Collider& other) {
    if (!other.gameObject().CompareTag("AnimChanger")) return;
    if (auto* animation = GetComponent<vt::Animation>()) animation->CrossFade("idle");
}

VT_REGISTER_COMPONENT(ChangeAnim)

} // namespace vantorra
