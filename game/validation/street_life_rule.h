#pragma once

#include "game/validation/level_check.h"

#include <optional>

namespace vt {
class GameObject;
}

namespace vantorra::validation {

// The respawn zones stand on the road, on the lane of the way they face and along it; every scripted
// car or bus has a path mover whose waypoints exist and lie on the roads, and every scripted car its
// wheel spin.
class StreetLifeRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // How far a respawn zone may turn from its road's direction, in degrees.
    static constexpr float kRespawnTurn = 20;
    // A waypoint this close to a junction's middle is on the road.
    static constexpr float kJunctionReach = 12;

private:
    void checkRespawn(const LevelCheck& level, vt::GameObject& zone) const;
    void checkVehicle(const LevelCheck& level, vt::GameObject& vehicle) const;
    bool onRoad(const LevelCheck& level, const glm::vec3& point) const;
    std::optional<RoadSpot> carriagewayAt(const LevelCheck& level, const glm::vec3& point,
                                          const glm::vec3& facing) const;
};

} // namespace vantorra::validation
