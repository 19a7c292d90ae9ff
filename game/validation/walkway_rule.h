#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// Pedestrians keep off the roads: every spawn point and its walking route (the points and the
// line between them) lie on a pavement or beside the carriageway, never on a lane, and clear of
// the stops' zones and queues. A race has no pedestrians.
class WalkwayRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // How far beyond the kerb a walker's middle stays: half its width and a little.
    static constexpr float kKerbMargin = 0.4f;
    // How close to a stop's zone or a waiting passenger a walker may come.
    static constexpr float kStopClearance = 10;
    // Metres between the points tested along a route.
    static constexpr float kSampleStep = 1;
};

} // namespace vantorra::validation
