/*
 * Finds levels whose drives cover largely the same roads. `add` turns each drive into metres per
 * road edge, and `report` compares every pair of the levels gathered so far, then empties the
 * list. Add all levels of one world before calling `report`, or pairs will be missed.
 */
#include "game/validation/near_copy_rule.h"

#include "game/validation/level_check.h"
#include "game/validation/road_map.h"

#include <algorithm>

namespace vantorra::validation {

void NearCopyRule::add(const std::string& file, const std::string& name, const DrivePlan& plan,
                       const RoadMap& roads) {
    Covered covered{file, name, {}, 0};
    for (const Leg& leg : plan.legs)
        for (std::size_t i = 1; i < leg.line.size(); ++i) {
            // Junctions are shared by every route through them: only the roads between count.
            auto spot = roads.locate(leg.line[i], 0);
            // Points before or past the trimmed edge lie in a junction, and those farther out than
            // the half width are off the road; neither adds to the total.
            if (!spot || spot->along < 0 || spot->along > roads.network().trimmedLength(spot->edge) ||
                spot->across() > spot->half)
                continue;
            // The whole step is credited to the edge under its end point. An edge driven twice
            // counts twice.
            const float step = FlatDistance(leg.line[i - 1], leg.line[i]);
            covered.metresByEdge[spot->edge] += step;
            covered.total += step;
        }
    // Keeps a zero total out of the list, as `report` divides by the totals.
    if (covered.total > 0) levels_.push_back(std::move(covered));
}

void NearCopyRule::report(Findings& findings) {
    for (std::size_t b = 1; b < levels_.size(); ++b)
        for (std::size_t a = 0; a < b; ++a) {
            const Covered &first = levels_[a], &second = levels_[b];
            float shared = 0;
            // An edge counts as shared only up to the smaller of the two distances driven on it.
            for (const auto& [edge, metres] : second.metresByEdge)
                if (auto it = first.metresByEdge.find(edge); it != first.metresByEdge.end())
                    shared += std::min(metres, it->second);
            // More than half of each level's own drive: a short level that a longer one passes
            // through is still its own level.
            const float share = shared / std::max(first.total, second.total);
            // Dividing by the longer drive makes this the smaller of the two shares. Drives of
            // 1000 m and 3000 m with 1000 m shared give 0.33 and pass, though the short one is
            // wholly covered. Exactly half passes too.
            if (share > kMostShared)
                findings.add(second.file, second.name, "near-copy",
                             "shares " + Fixed(shared) + " m of road with " + first.name + ": " +
                                 Fixed(100 * shared / second.total) + "% of its own drive and " +
                                 Fixed(100 * shared / first.total) + "% of " + first.name + "'s");
        }
    levels_.clear();
}

} // namespace vantorra::validation
