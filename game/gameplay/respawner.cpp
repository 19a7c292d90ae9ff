#include "game/gameplay/respawner.h"

namespace vantorra {

void Respawner::ResetBus() {
    if (!respawnPoint) return;
    const vt::Transform& point = respawnPoint->transform();
    transform().setPositionAndRotation(point.position(), point.rotation());
}

VT_REGISTER_COMPONENT(Respawner,
                      [](vt::Operations<Respawner>& ops) { ops("ResetBus", &Respawner::ResetBus); })

} // namespace vantorra
