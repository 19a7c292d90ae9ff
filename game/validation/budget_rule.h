#pragma once

#include "game/validation/level_check.h"

namespace vantorra::validation {

// A careful driver finishes a timed level with a quarter of its time to spare, and never drives
// longer between fuel sources (the start's full tank, filling stations) than a full tank lasts.
class BudgetRule : public LevelRule {
public:
    void check(const LevelCheck& level) const override;

    // A careful driver's average share of the road's speed limit, junctions, traffic lights and
    // pulling away included (the autopilot, capped below the limits, averages a little more).
    static constexpr float kCarefulShare = 0.5f;
    // The speed limit taken where the drive leaves the roads, in km/h.
    static constexpr float kOffRoadLimit = 30;
    // The share of a timed level's time that a careful driver may use.
    static constexpr float kTimeShare = 0.75f;
    // Seconds of driving a full tank lasts.
    static constexpr float kTankSeconds = 290;

    // Seconds a careful driver takes along a stretch of a line, from `from` to `to` metres.
    static float CarefulSeconds(const LevelCheck& level, const Line& line, float from, float to);

private:
    void checkTime(const LevelCheck& level) const;
    void checkFuel(const LevelCheck& level) const;
};

} // namespace vantorra::validation
