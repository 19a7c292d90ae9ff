/*
 * Tests each pedestrian spawn point's walk against the roads and the stops. WalkedPoints turns the
 * route into closely spaced points, and check measures each of them first against the kerb and
 * then against the places to keep clear of, stopping at a walk's first finding. In a race the mere
 * presence of spawn points is the finding, and no walk is tested.
 */
#include "game/validation/walkway_rule.h"

#include "engine/core/game_object.h"
#include "game/pedestrians/spawn_point.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantorra::validation {
namespace {

// The spawn point and its route as a line of points at most kSampleStep apart.
std::vector<glm::vec3> WalkedPoints(const SpawnPoint& spawn) {
    // The spawn point's own position is the first corner, so a spawn point without a route is
    // still tested where it stands. Empty entries are skipped, and the line then runs straight
    // between their neighbours.
    std::vector<glm::vec3> corners{spawn.transform().position()};
    for (const auto& point : spawn.Points)
        if (point) corners.push_back(point->transform().position());
    std::vector<glm::vec3> walked{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const glm::vec3 from = corners[i - 1], to = corners[i];
        // Rounding up keeps the spacing within kSampleStep: a leg of 2.5 m gets 3 steps of about
        // 0.83 m. At least one step is taken, so two corners at the same place don't cause a
        // division by zero below.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / WalkwayRule::kSampleStep)));
        // Starts at 1 because the leg's first corner is already in the list as the end of the leg
        // before.
        for (int k = 1; k <= steps; ++k)
            walked.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    }
    return walked;
}

// "City02/Pedestrians/Spawn001": the object's path from the level's root, the root's name first.
std::string PathFrom(const vt::GameObject& root, const vt::GameObject& object) {
    // Built from the object upwards, each parent's name going in front, until the root's name has
    // been added.
    std::string path = object.name();
    for (const vt::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
        if (&t->gameObject() == &root) break;
    }
    return path;
}

} // namespace

void WalkwayRule::check(const LevelCheck& level) const {
    if (!level.layout.root) return;
    const std::vector<SpawnPoint*> spawns = level.layout.root->GetComponentsInChildren<SpawnPoint>(true);
    if (level.mode.mode == Mode::Race && !spawns.empty()) {
        level.report(level.layout.name, "walkway",
                     std::to_string(spawns.size()) + " pedestrian spawn points in a race, which has none");
        return;
    }
    // Stop zones and waiting passengers go into one list, as the same clearance holds for both.
    std::vector<glm::vec3> keepClear;
    for (const StopSite& stop : level.layout.stops) {
        keepClear.push_back(stop.zone.position);
        keepClear.insert(keepClear.end(), stop.queue.begin(), stop.queue.end());
    }
    for (const SpawnPoint* spawn : spawns) {
        const std::string path = PathFrom(*level.layout.root, spawn->gameObject());
        if (spawn->Points.empty()) level.report(path, "walkway", "the spawn point has no walking route");
        for (const glm::vec3& p : WalkedPoints(*spawn)) {
            // With a carriageway half 3.5 m wide, a point less than 3.9 m from the road's middle
            // is reported. Points for which locate finds no road pass this test.
            if (auto spot = level.roads.locate(p, 0); spot && spot->across() < spot->half + kKerbMargin) {
                level.report(path, "walkway",
                             "the walk crosses the carriageway " + At(p) + ", " + Fixed(spot->across(), 2) +
                                 " m from the road's middle; the kerb stands at " + Fixed(spot->half, 2) +
                                 " m");
                // One finding per walk is enough; otherwise a walk along a lane would be reported
                // at every sample.
                break;
            }
            // Takes the first place in list order that is too close, not the closest one, so the
            // distance reported is to that place.
            const auto near = std::find_if(keepClear.begin(), keepClear.end(), [&](const glm::vec3& q) {
                return FlatDistance(p, q) < kStopClearance;
            });
            if (near != keepClear.end()) {
                level.report(path, "walkway",
                             "the walk passes " + Fixed(FlatDistance(p, *near), 1) + " m from a stop " +
                                 At(*near) + "; walkers keep " + Fixed(kStopClearance) +
                                 " m clear of stops and their queues");
                break;
            }
        }
    }
}

} // namespace vantorra::validation
