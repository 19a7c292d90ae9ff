/*
 * Switches a character from walking to waving when its trigger meets a collider tagged for that;
 * contacts with other tags are ignored.
 */
#include "game/passengers/driver_get_back.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace vantorra {

void DriverGetBack::Fields(vt::FieldVisitor& f) {
    f("animator", animator);
}

void DriverGetBack::OnTriggerEnter(vt::Collider& other) {
    if (!other.CompareTag("ChangeConAnim")) return;
    vt::Log::Info("Stop Codactor.......");
    // An assigned animator wins; otherwise one is searched for on this object and its children,
    // and with none found nothing changes.
    vt::Animator* character =
        animator ? animator.get() : gameObject().GetComponentInChildren<vt::Animator>(true);
    if (!character) return;
    character->SetBool("Waving", true);
    character->SetBool("Walking", false);
}

VT_REGISTER_COMPONENT(DriverGetBack)

} // namespace vantorra
