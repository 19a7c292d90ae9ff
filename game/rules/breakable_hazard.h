#pragma once

#include "engine/core/component.h"
#include "game/passengers/iintractable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace vantorra {

// What the breakable hazards beside the road share: their own placement kept at start, the
// explosion shown above them when hit, the bus health gauge of the levels that keep one (a tenth
// per hit; empty, the level fails 2 s later), and a passenger's complaint.
class BreakableHazard : public vt::Component, public Iintractable {
public:
    static constexpr float kDamage = 0.1f;
    static constexpr float kFailDelay = 2;
    static constexpr float kExplosionSeconds = 3;

    void Start() override;
    // The level fails: the health gauge ran out.
    void Fail();

protected:
    // The explosion `height` above the kept position.
    void explode(float height) const;
    // Spawns a broken model at the kept placement.
    void spawnBroken(const std::string& model) const;
    // The hit's damage and the remark; schedules the failure when the gauge is empty.
    void damageBus();

    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

} // namespace vantorra
