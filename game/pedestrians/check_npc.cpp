#include "game/pedestrians/check_npc.h"

#include "engine/physics/sphere_collider.h"

namespace vantorra {

void CheckNPC::Fields(vt::FieldVisitor& f) {
    f("sp", sp);
}

void CheckNPC::Awake() {
    if (!sp) sp = GetComponent<vt::SphereCollider>();
    if (sp) sp->setEnabled(false);
}

void CheckNPC::Start() {
    StartCoroutine(Arm(), "Arm");
}

vt::Task CheckNPC::Arm() {
    co_await vt::Wait(kArmingDelay);
    if (sp) sp->setEnabled(true);
}

VT_REGISTER_COMPONENT(CheckNPC)

} // namespace vantorra
