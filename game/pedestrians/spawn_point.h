#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/instance_registry.h"
#include "game/passengers/iintractable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace vantorra {

class NPCManager;

// A place on the pavement where a pooled pedestrian appears while the bus's interaction sphere
// reaches it, and walks `Points` (its route) back and forth; when the sphere leaves, the
// pedestrian goes back into the pool, dead or alive.
class SpawnPoint : public vt::Component, public Iintractable {
    VT_COMPONENT(SpawnPoint)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    ~SpawnPoint() override { ++generation_; }
    void OnEnable() override {
        registration_.join(*this);
        ++generation_;
    }
    void OnDisable() override {
        registration_.leave();
        ++generation_;
    }

    // b true places a pedestrian here, false returns it to the pool.
    void Intract(std::int32_t levelnumber, bool b) override;
    void Create();
    void RemoveNPC();

    static constexpr float kPoolDelay = 0.3f;

    // The enabled spawn points, in the order they were enabled.
    using Instances = vt::InstanceRegistry<SpawnPoint, vt::InstanceOrder::Joined>;
    static const std::vector<SpawnPoint*>& All() { return Instances::All(); }
    // Changes whenever All() may have: for those who keep a list made from it. Never 0.
    static std::uint64_t Generation() { return generation_; }

    // The route the placed pedestrian walks; empty: it keeps its own.
    std::vector<vt::Ref<vt::GameObject>> Points;

    // --- Run-time state ---
    vt::Ref<vt::GameObject> assignNPC;
    int assignIndex = -1;
    int poolSize = 0;
    std::vector<vt::Ref<vt::GameObject>> npcPool;
    bool assin = false;
    glm::vec3 pos{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    vt::Ref<NPCManager> npcmanager;

private:
    vt::Task TakePool();
    void giveRoute(vt::GameObject& pedestrian) const;

    Instances registration_;
    static inline std::uint64_t generation_ = 1;
};

} // namespace vantorra
