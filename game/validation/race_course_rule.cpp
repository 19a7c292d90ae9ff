/*
 * Checks the course of a level that has an opponent and reports what is wrong with it. It looks
 * first at the level's own objects: the opponent's start, the finish and its set-up, and a lane
 * route from the start over the finish. The finish then goes to checkPath, which follows the
 * opponent's path over the road map and measures how it meets the finish zone. checkPath gives at
 * most one finding per call, as each of its reports ends it.
 */
#include "game/validation/race_course_rule.h"

#include "engine/path/waypoint_path.h"
#include "engine/physics/box_collider.h"
#include "engine/world/lane_route.h"
#include "game/gameplay/level.h"
#include "game/race/position_counter.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vantorra::validation {

void RaceCourseRule::check(const LevelCheck& level) const {
    if (!level.mode.HasOpponent() || !level.layout.root) return;
    const Level* content = level.layout.root->GetComponent<Level>();
    const vt::GameObject* finish = content ? content->finistPosition.get() : nullptr;
    // Without a Level component the finish is null as well, so both this report and the next are
    // made.
    if (!content || !content->aiStartPoint)
        level.report(level.layout.name, "race", "the level has no opponent start (aiStartPoint)");
    if (!finish) {
        level.report(level.layout.name, "race", "the level has no finish (finistPosition)");
        return;
    }
    const auto* zone = finish->GetComponent<vt::BoxCollider>();
    // A badly set up finish does not end the check, so checkPath has to cope with a missing zone.
    if (finish->name() != "Finish" || !finish->GetComponent<PositionCounter>() || !zone || !zone->isTrigger())
        level.report(
            finish->path(), "race",
            "the finish must be an object named \"Finish\" with a trigger zone and a PositionCounter");
    if (level.layout.hasStart) {
        const vt::Transform& f = finish->transform();
        // The route's target lies 60 m past the finish and 3.5 m to its right, so a route that
        // merely reaches the gate is not enough.
        if (vt::PlanLaneRoute(level.roads.lanes(), level.layout.start.position, level.layout.start.forward,
                              f.position() + f.right() * 3.5f + f.forward() * 60.0f)
                .empty())
            level.report(finish->path(), "race", "no lanes lead from the start over the finish");
    }
    checkPath(level, *finish);
}

void RaceCourseRule::checkPath(const LevelCheck& level, const vt::GameObject& finish) const {
    if (!path_) return; // the list rule reports a missing entry
    const vt::Polyline line(vt::WaypointsOf(*path_));
    if (line.empty()) {
        level.report(path_->path(), "race", "the opponent's path has fewer than two waypoints");
        return;
    }
    const auto& points = line.points();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Each segment is judged by its middle alone, which stands for the whole segment.
        const glm::vec3 middle = 0.5f * (points[i] + points[i + 1]);
        const std::optional<RoadSpot> spot = level.roads.locate(middle, 5);
        glm::vec3 heading = points[i + 1] - points[i];
        heading.y = 0;
        if (!spot || std::abs(spot->offset) > spot->half) {
            level.report(path_->path(), "race", "the opponent's path leaves the road " + At(middle));
            return;
        }
        // Offsets are measured along the edge's own direction, so they change sign for a path
        // driven against it: offset -3 against the edge gives side 3, the path's own right.
        const float side =
            glm::dot(heading, level.roads.forward(spot->edge)) >= 0 ? spot->offset : -spot->offset;
        if (side < 0) {
            level.report(path_->path(), "race",
                         "the opponent's path runs on the far side of the road " + At(middle));
            return;
        }
    }
    // Through the finish zone, with room beyond it to brake.
    const float at = line.project(finish.transform().position(), 0, points.size());
    const glm::vec3 nearest = line.pointAt(at);
    const auto* zone = finish.GetComponent<vt::BoxCollider>();
    // Half the zone's width: a 12 m wide zone lets the path pass up to 6 m from its middle.
    const float reach = zone ? 0.5f * zone->size().x : 5.0f;
    if (glm::distance(glm::vec2(nearest.x, nearest.z),
                      glm::vec2(finish.transform().position().x, finish.transform().position().z)) > reach)
        level.report(path_->path(), "race", "the opponent's path misses the finish zone");
    else if (line.length() - at < kRunOut)
        level.report(path_->path(), "race",
                     "the opponent's path ends " + Fixed(line.length() - at) +
                         " m beyond the finish, short of " + Fixed(kRunOut) + " m to brake in");
}

} // namespace vantorra::validation
