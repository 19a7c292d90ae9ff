/*
 * Checks that speed checks are announced by a speed sign. Each check must first have a sign near
 * it in a straight line; if so, the planned legs that drive through it are searched for a sign
 * passed shortly before. A check that no leg drives through is held to the first test alone.
 */
#include "game/validation/speed_check_rule.h"

#include <limits>

namespace vantorra::validation {

void SpeedCheckRule::check(const LevelCheck& level) const {
    const LevelLayout& layout = level.layout;
    for (const Item& check : layout.speedChecks) {
        const Item* nearest = nullptr;
        float distance = std::numeric_limits<float>::infinity();
        for (const Item& sign : layout.speedSigns) {
            const float d = FlatDistance(sign.zone.center, check.zone.center);
            if (d < distance) {
                distance = d;
                nearest = &sign;
            }
        }
        if (!nearest || distance > kSignReach) {
            level.report(check.path, "speed-check-sign",
                         "the speed check has no speed sign within " + Fixed(kSignReach) + " m");
            continue;
        }
        // On the leg that drives through the check, a sign beside that drive must come before it.
        bool passedBefore = false, onDrive = false;
        for (const Leg& leg : level.plan.legs) {
            // The bus's half width widens the zone, so a check beside the drive still counts as
            // driven through.
            auto through = PassesThrough(leg.line, check.zone, level.bus.halfWidth());
            if (!through) continue;
            onDrive = true;
            for (const Item& sign : layout.speedSigns) {
                const NearestOnLine atSign = Nearest(leg.line, sign.zone.center);
                // With the check 200 m along the leg, a sign at 120 m counts and one at 230 m does
                // not. One such sign on one leg is enough.
                if (atSign.distance <= kSignBeside && atSign.along <= *through &&
                    *through - atSign.along <= kSignReach)
                    passedBefore = true;
            }
        }
        if (onDrive && !passedBefore)
            level.report(check.path, "speed-check-sign",
                         "the drive reaches the speed check without passing a speed sign in the " +
                             Fixed(kSignReach) + " m before it");
    }
}

} // namespace vantorra::validation
