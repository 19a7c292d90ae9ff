/*
 * Tests that the items a bus must drive through lie on the planned drive, and reports each one it
 * misses with the leg that comes closest.
 */
#include "game/validation/on_route_rule.h"

#include <limits>

namespace vantorra::validation {

// One leg passing through is enough. `margin` widens the line to the bus's body: with half the
// bus's width, a zone the side brushes still counts.
bool OnDrive(const DrivePlan& plan, const Item& item, float margin) {
    for (const Leg& leg : plan.legs)
        if (PassesThrough(leg.line, item.zone, margin)) return true;
    return false;
}

void OnRouteRule::check(const LevelCheck& level) const {
    // Without legs every item would miss, and `closest` would still be null when the message reads
    // from it.
    if (level.plan.legs.empty()) return;
    checkItems(level, level.layout.fareZones, "fare zone");
    checkItems(level, level.layout.fuel, "filling station");
    checkItems(level, level.layout.checkpoints, "checkpoint");
}

void OnRouteRule::checkItems(const LevelCheck& level, const std::vector<Item>& items,
                             const char* what) const {
    for (const Item& item : items) {
        if (OnDrive(level.plan, item, level.bus.halfWidth())) continue;
        // Reached only for a miss; the search over the legs serves the message and doesn't alter
        // the verdict.
        float nearest = std::numeric_limits<float>::infinity();
        const Leg* closest = nullptr;
        for (const Leg& leg : level.plan.legs) {
            const float distance = Nearest(leg.line, item.zone.center).distance;
            if (distance < nearest) {
                nearest = distance;
                closest = &leg;
            }
        }
        level.report(item.path, "on-route",
                     std::string("the ") + what + " is off the drive between the stops: the nearest, from " +
                         closest->from + " to " + closest->to->path + ", passes " + Fixed(nearest, 1) +
                         " m from its middle without touching it");
    }
}

} // namespace vantorra::validation
