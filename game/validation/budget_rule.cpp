/*
 * Estimates a careful driver's times along the planned legs and reports a level whose clock or
 * fuel supply is too tight. Both checks draw on CarefulSeconds: one adds the waits at stops and
 * compares the sum with a share of the time limit, the other cuts the route at the filling
 * stations and judges the longest piece.
 */
#include "game/validation/budget_rule.h"

#include <algorithm>

namespace vantorra::validation {
namespace {

// The level fails when its clock runs out, and the clock runs.
bool RunsOutOfTime(const LevelRules& rules) {
    return rules.timeLimit > 0 && rules.timeUp && rules.clock != ClockKind::Fixed &&
           rules.clock != ClockKind::None;
}

// A place on the drive: which leg and how far along it.
struct DrivePoint {
    std::size_t leg = 0;
    float along = 0;
    std::string what;
};

} // namespace

float BudgetRule::CarefulSeconds(const LevelCheck& level, const Line& line, float from, float to) {
    constexpr float kStretch = 10; // metres driven at one speed
    float seconds = 0, walked = 0, stretch = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float step = FlatDistance(line[i - 1], line[i]);
        // Clips the step to the wanted range: a step from 20 m to 30 m with `from` at 25 adds only
        // 5 m.
        const float a = std::max(walked, from), b = std::min(walked + step, to);
        walked += step;
        if (b <= a) continue;
        stretch += b - a;
        // Short steps are gathered until they make 10 m, so the limit is looked up less often;
        // reaching `to` closes a shorter stretch early.
        if (stretch < kStretch && walked < to && i + 1 < line.size()) continue;
        const float limit = std::min(level.roads.speedLimitAt(line[i], kOffRoadLimit), level.mode.topSpeed);
        // At a limit of 50 km/h the driver averages 25 km/h, or 6.94 m/s, so 10 m take 1.44 s. The
        // floor of 5 km/h keeps a very low limit from blowing up the time.
        seconds += stretch / (std::max(5.0f, limit * kCarefulShare) / 3.6f);
        stretch = 0;
    }
    return seconds;
}

void BudgetRule::check(const LevelCheck& level) const {
    // Both checks take the last leg, so they need at least one.
    if (level.plan.legs.empty()) return;
    checkTime(level);
    checkFuel(level);
}

void BudgetRule::checkTime(const LevelCheck& level) const {
    const LevelRules& rules = level.rules;
    if (!RunsOutOfTime(rules)) return;
    const auto& legs = level.plan.legs;
    // The bomb is armed with the last stop: only the last leg runs against it.
    const std::size_t first = rules.clock == ClockKind::Bomb ? legs.size() - 1 : 0;
    float driving = 0, standing = 0;
    for (std::size_t i = first; i < legs.size(); ++i) {
        driving += CarefulSeconds(level, legs[i].line, 0, legs[i].length);
        // The wait at the final stop is left out, as the drive ends there.
        if (i + 1 < legs.size()) standing += legs[i].to->duration;
    }
    // A limit of 400 s allows 300 s; needing exactly that much still passes.
    const float allowed = rules.timeLimit * kTimeShare;
    if (driving + standing <= allowed) return;
    level.report(level.layout.name, "time-budget",
                 "a careful driver needs about " + Fixed(driving) + " s of driving" +
                     (standing > 0 ? " and " + Fixed(standing) + " s at the stops" : std::string()) +
                     " for " + (first > 0 ? "the last leg" : "the route") + ", more than " + Fixed(allowed) +
                     " s (" + Fixed(kTimeShare * 100) + "% of the level's " + Fixed(rules.timeLimit) + " s)");
}

void BudgetRule::checkFuel(const LevelCheck& level) const {
    const auto& legs = level.plan.legs;
    std::vector<DrivePoint> sources{{0, 0, "the start"}};
    for (const Item& station : level.layout.fuel)
        for (std::size_t i = 0; i < legs.size(); ++i)
            if (auto along = PassesThrough(legs[i].line, station.zone, level.bus.halfWidth())) {
                sources.push_back({i, *along, station.path});
                break;
            }
    // Stations come in layout order, but the gaps only make sense in driving order.
    std::sort(sources.begin(), sources.end(), [](const DrivePoint& a, const DrivePoint& b) {
        return a.leg != b.leg ? a.leg < b.leg : a.along < b.along;
    });
    // The route's end is no fuel source; it closes the last gap, and is added after sorting to
    // stay last.
    sources.push_back({legs.size() - 1, legs.back().length, legs.back().to->path});

    float longest = 0;
    std::size_t from = 0;
    for (std::size_t s = 0; s + 1 < sources.size(); ++s) {
        const DrivePoint &a = sources[s], &b = sources[s + 1];
        float seconds = 0;
        // From 300 m on leg 0 to 50 m on leg 2, this adds leg 0 from 300 m on, all of leg 1 and
        // the first 50 m of leg 2.
        for (std::size_t i = a.leg; i <= b.leg; ++i)
            seconds += CarefulSeconds(level, legs[i].line, i == a.leg ? a.along : 0,
                                      i == b.leg ? b.along : legs[i].length);
        if (seconds > longest) {
            longest = seconds;
            from = s;
        }
    }
    if (longest <= kTankSeconds) return;
    level.report(level.layout.name, "fuel-range",
                 "the longest drive without fuel, from " + sources[from].what + " to " +
                     sources[from + 1].what + ", takes a careful driver about " + Fixed(longest) +
                     " s; a full tank lasts " + Fixed(kTankSeconds) + " s");
}

} // namespace vantorra::validation
