#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace vt {
class SphereCollider;
}

namespace vantorra {

class SpawnPoint;

// On the bus's interaction sphere: tells each spawn point when the sphere reaches it (true) and
// leaves it (false), as the bus tells the objects it touches. The sphere is armed 0.5 s after
// start, once every spawn point has taken the pool (0.3 s). Its collider only gives the radius:
// the sphere reaches far, so the overlaps are measured each physics step rather than simulated,
// which would test it against everything within that reach.
class CheckNPC : public vt::Component {
    VT_COMPONENT(CheckNPC)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    static constexpr float kArmingDelay = 0.5f;

    float radius() const;
    bool armed() const { return armed_; }

    vt::Ref<vt::SphereCollider> sp;

private:
    vt::Task Arm();
    void tell(SpawnPoint& spawn, bool b) const;
    std::int32_t levelNumber() const;

    bool armed_ = false;
    // The enabled spawn points, in their order, with where each stood when its transform was last
    // seen changed: read again only after a change, so that the step's walk over them stays in one
    // short list. Rebuilt when a spawn point is enabled, disabled or destroyed.
    struct Watched {
        SpawnPoint* spawn = nullptr;
        const vt::Transform* transform = nullptr;
        std::uint64_t version = 0; // transforms start at version 1
        glm::vec3 at{0.0f};
        const glm::vec3& position();
    };
    void watchSpawnPoints();
    // Whether `now` holds the spawn points of inside_, in its order.
    bool SameAs(const std::vector<SpawnPoint*>& now) const;

    std::vector<Watched> watched_;
    std::uint64_t watchedGeneration_ = 0;
    std::vector<vt::Ref<SpawnPoint>> inside_;
    // This step's, kept to reuse their storage.
    std::vector<SpawnPoint*> reached_;
    std::vector<const SpawnPoint*> wasInside_;
};

} // namespace vantorra
