#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// The stops form one chain that ends at a last stop; each stop can be reached on the navigation
// mesh from the bus start or the previous stop, over ground a bus drives on, and the drive there
// takes no turn tighter than a bus can make on that road.
class ReachRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // How far a navigation-mesh path may end from a stop's middle and still be inside its zone.
    static constexpr float kZoneReach = 4;
    // Metres of drive on either side of a point over which its turn is measured.
    static constexpr float kTurnWindow = 20;
    // Turns gentler than this many degrees need no room.
    static constexpr float kGentleTurn = 35;

private:
    void checkChain(const LevelCheck& level) const;
    void checkTurns(const LevelCheck& level, const Leg& leg) const;
    // Whether a bus finds room on the drivable navigation mesh to turn from the line through `in`
    // along `a` onto the line through `out` along `b`, on an arc of its turning radius that may
    // start and end anywhere up to a few metres outside those lines.
    bool roomOnGround(const LevelCheck& level, const glm::vec3& in, const glm::vec3& a, const glm::vec3& out,
                      const glm::vec3& b) const;
};

} // namespace vantorra::validation
