#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// Things stand at their right distance from the lanes: a stop's zone in the kerb lane of the way
// the bus drives in, its shelter and its waiting passengers on the pavement beyond that kerb
// (clear of the bus's body), and hazards beside the driving lines, close enough to the drive to
// matter.
class PlacementRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // How far beyond the kerb a shelter or a queue may stand where the road has no pavement.
    static constexpr float kVerge = 2.5f;
    // Clearance between a queued passenger and the bus's side.
    static constexpr float kQueueClearance = 0.3f;
    // Hazards farther than this from the drive are never met.
    static constexpr float kHazardReach = 12;

private:
    void checkStop(const LevelCheck& level, const StopSite& stop) const;
    void checkHazard(const LevelCheck& level, const Item& hazard) const;
};

} // namespace vantorra::validation
