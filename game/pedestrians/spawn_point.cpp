/*
 * Lends pooled pedestrians to a fixed place. After a short delay the spawn point copies the
 * manager's pool list; Intract then takes the first free entry or gives back the one held.
 * `npcAvailable` and `countnpc` belong to the manager and are shared by its spawn points, so
 * taking and returning must update both.
 */
#include "game/pedestrians/spawn_point.h"

#include "game/pedestrians/ai_mover.h"
#include "game/pedestrians/npc_manager.h"

namespace vantorra {

void SpawnPoint::Fields(vt::FieldVisitor& f) {
    f("Points", Points);
}

void SpawnPoint::Start() {
    pos = transform().position();
    rotation = transform().rotation();
    StartCoroutine(TakePool(), "TakePool");
}

// The delay gives the manager's Start time to fill the pool. Without an active manager `poolSize`
// stays 0 and Create does nothing.
vt::Task SpawnPoint::TakePool() {
    co_await vt::Wait(kPoolDelay);
    npcmanager = NPCManager::instance.get();
    if (!npcmanager || !npcmanager->isActiveAndEnabled()) co_return;
    npcPool = npcmanager->npcPool;
    poolSize = npcmanager->poolSize;
}

void SpawnPoint::Intract(std::int32_t, bool b) {
    if (b)
        Create();
    else
        RemoveNPC();
}

void SpawnPoint::Create() {
    if (poolSize < 1 || assin || !npcmanager) return;
    NPCManager& manager = *npcmanager;
    const std::size_t entries = std::min(npcPool.size(), manager.npcAvailable.size());
    for (std::size_t i = 0; i < entries; ++i) {
        if (manager.npcAvailable[i] || !npcPool[i]) continue;
        if (manager.countnpc > poolSize) return;
        vt::GameObject& pedestrian = *npcPool[i];
        // Place and route are set before activation, so the pedestrian wakes up already in
        // position.
        pedestrian.transform().setPositionAndRotation(pos, rotation);
        giveRoute(pedestrian);
        assignNPC = &pedestrian;
        assignIndex = static_cast<int>(i);
        assin = true;
        pedestrian.SetActive(true);
        manager.npcAvailable[i] = true;
        ++manager.countnpc;
        return;
    }
}

void SpawnPoint::RemoveNPC() {
    if (!assin) return;
    // The slot is freed below even if the pedestrian no longer exists.
    if (assignNPC) assignNPC->SetActive(false);
    assignNPC = nullptr;
    assin = false;
    if (npcmanager) {
        NPCManager& manager = *npcmanager;
        if (assignIndex >= 0 && static_cast<std::size_t>(assignIndex) < manager.npcAvailable.size())
            manager.npcAvailable[static_cast<std::size_t>(assignIndex)] = false;
        --manager.countnpc;
    }
}

void SpawnPoint::giveRoute(vt::GameObject& pedestrian) const {
    if (Points.empty()) return;
    if (AIMover* mover = pedestrian.GetComponentInChildren<AIMover>(true)) {
        mover->Points = Points;
        // Restarts the route from its first point, since the entry may have been partway along
        // another one.
        mover->i = 0;
        mover->forward = true;
    }
}

VT_REGISTER_COMPONENT(SpawnPoint)

} // namespace vantorra
