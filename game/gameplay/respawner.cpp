/*
 * Remembers the latest "respawn" zone the bus entered and, on ResetBus, puts the root object at
 * that zone's position and rotation.
 */
#include "game/gameplay/respawner.h"

#include "engine/physics/collider.h"

namespace vantorra {

void Respawner::OnTriggerEnter(vt::Collider& other) {
    // Each new zone replaces the one before, even when the bus drives back through an earlier one.
    if (other.CompareTag("respawn")) respawnPoint = &other.gameObject();
}

void Respawner::ResetBus() {
    if (!respawnPoint) return;
    const vt::Transform& point = respawnPoint->transform();
    // The bus is the object the respawner rides on.
    transform().root()->setPositionAndRotation(point.position(), point.rotation());
}

VT_REGISTER_COMPONENT(Respawner,
                      [](vt::Operations<Respawner>& ops) { ops("ResetBus", &Respawner::ResetBus); })

} // namespace vantorra
