#pragma once

#include "game/validation/level_check.h"

#include <optional>

namespace vt {
class GameObject;
}

namespace vantorra::validation {

// The respawn zones stand on the road, on the lane of the way they face and along it; every scripted
// car or bus has a path mover whose waypoints exist and lie on the roads (a path that ends may end at
// the kerb), and every scripted car its wheel spin.
class StreetLifeRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // How far a respawn zone may turn from its road's direction, in degrees.
    static constexpr float kRespawnTurn = 20;
    // A waypoint this close to a junction's middle is on the road.
    static constexpr float kJunctionReach = 12;
    // A vehicle that stops at its path's end may pull up this far beyond the carriageway's edge
    // there (half up on the pavement, clear of the lane).
    static constexpr float kKerbReach = 1.5f;

private:
    void checkRespawn(const LevelCheck& level, vt::GameObject& zone) const;
    void checkVehicle(const LevelCheck& level, vt::GameObject& vehicle) const;
    bool onRoad(const LevelCheck& level, const glm::vec3& point, float margin = 0) const;
    std::optional<RoadSpot> carriagewayAt(const LevelCheck& level, const glm::vec3& point,
                                          const glm::vec3& facing, float margin = 0) const;
};

} // namespace vantorra::validation
