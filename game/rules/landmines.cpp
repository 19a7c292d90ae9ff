/*
 * Sets off a mine once: it shows the blast, hides the mine, starts the explosion on the bus's
 * camera rig and shows what is left behind. spent_ is set before any of this, so a second collider
 * of the same bus changes nothing.
 */
#include "game/rules/landmines.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/camera/camera_manager.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

namespace {

// The camera rig of the bus that the entering collider belongs to.
Camera_Manager* RigOf(vt::GameObject& object) {
    // The collider may sit deep inside the bus, so climb to the topmost parent first and search
    // down from there.
    vt::Transform* root = &object.transform();
    while (root->parent())
        root = root->parent();
    return root->gameObject().GetComponentInChildren<Camera_Manager>(true);
}

} // namespace

void landmines::Fields(vt::FieldVisitor& f) {
    f("ExplosionEffect", ExplosionEffect);
    f("mesh", mesh);
    f("afterExplosion", afterExplosion);
}

void landmines::OnTriggerEnter(vt::Collider& other) {
    // The tag only has to contain the word, so "PlayerBody" would set the mine off as well.
    if (spent_ || !SetsOff(other.gameObject().tag())) return;
    spent_ = true;
    vt::Log::Info(gameObject().path() + ": set off");
    SetShown(ExplosionEffect, true);
    SetShown(mesh, false);
    if (Camera_Manager* rig = RigOf(other.gameObject())) rig->ExplodeBus();
    for (vt::Collider* zone : gameObject().GetComponents<vt::Collider>())
        zone->setEnabled(false);
    SetShown(afterExplosion, true);
}

VT_REGISTER_COMPONENT(landmines)

} // namespace vantorra
