/*
 * Checks the objects placed in a level's streets: respawn zones and scripted vehicles. check walks
 * the whole object tree and picks them out by tag. Both kinds are placed on the roads through
 * carriagewayAt, which respawn zones use with their facing and vehicles use through onRoad for
 * their waypoints. The findings name objects by their path from the level's root.
 */
#include "game/validation/street_life_rule.h"

#include "engine/core/game_object.h"
#include "engine/path/path_mover.h"
#include "engine/path/waypoint_path.h"
#include "game/vehicle/wheel_rotation.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <functional>
#include <optional>

namespace vantorra::validation {
namespace {

std::string PathIn(const vt::GameObject& root, const vt::GameObject& object) {
    std::string path = object.name();
    // Runs up to and including the root, whose parent ends the loop: a Car under Cars in the root
    // Level gives "Level/Cars/Car".
    for (const vt::GameObject* o = object.parent(); o && o != root.parent(); o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

// Visits the root itself first, and a parent before its children.
void ForEach(vt::GameObject& root, const std::function<void(vt::GameObject&)>& visit) {
    visit(root);
    for (vt::Transform* child : root.transform().children())
        ForEach(child->gameObject(), visit);
}

} // namespace

void StreetLifeRule::check(const LevelCheck& level) const {
    if (!level.layout.root) return;
    ForEach(*level.layout.root, [&](vt::GameObject& object) {
        if (object.CompareTag("respawn")) checkRespawn(level, object);
        if (object.CompareTag("car1") || object.CompareTag("bus1")) checkVehicle(level, object);
    });
}

std::optional<RoadSpot> StreetLifeRule::carriagewayAt(const LevelCheck& level, const glm::vec3& point,
                                                      const glm::vec3& facing, float margin) const {
    // Roads may run close beside each other (a ramp along a motorway): of those whose carriageway
    // holds the point, the one the facing follows best.
    const vt::RoadNetwork& network = level.roads.network();
    const auto& edges = level.roads.world().description.edges;
    std::optional<RoadSpot> best;
    // Below the least possible alignment of 0, so that a road crossing the facing at a right angle
    // can still be chosen.
    float bestAlong = -1;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const int e = static_cast<int>(i);
        glm::vec3 d = point - network.start(e);
        d.y = 0;
        const float along = glm::dot(d, network.forward(e));
        if (along < -1 || along > network.trimmedLength(e) + 1) continue;
        const float offset = glm::dot(d, network.right(e));
        const float half = edges[i].carriageway() * 0.5f;
        if (std::abs(offset) > half + margin) continue;
        // The sign is dropped because a road serves both directions; checkRespawn sorts out which
        // one is meant.
        const float alignment = std::abs(glm::dot(facing, network.forward(e)));
        if (alignment <= bestAlong) continue;
        bestAlong = alignment;
        best = RoadSpot{e, along, offset, half, edges[i].pavement, edges[i].laneWidth, edges[i].speedLimit};
    }
    return best;
}

void StreetLifeRule::checkRespawn(const LevelCheck& level, vt::GameObject& zone) const {
    const std::string path = PathIn(*level.layout.root, zone);
    const glm::vec3 at = zone.transform().position();
    glm::vec3 facing = zone.transform().forward();
    facing.y = 0;
    // Unit length makes the dot product with the road's direction the cosine of the angle between
    // them.
    facing = glm::normalize(facing);
    auto spot = carriagewayAt(level, at, facing);
    if (!spot) {
        level.report(path, "respawn-placement", "the respawn zone stands off the road " + At(at));
        return;
    }
    // Positive when the zone faces the way the edge runs. Facing against it, about -1, the bus
    // belongs at a negative offset: -2 passes and 2 is reported.
    const float along = glm::dot(facing, level.roads.forward(spot->edge));
    if (std::abs(along) < std::cos(glm::radians(kRespawnTurn))) {
        level.report(path, "respawn-placement", "the respawn zone faces across its road");
        return;
    }
    // Traffic keeps right: a bus put back here must stand on the lanes of the way it faces.
    if ((along > 0) != (spot->offset > 0))
        level.report(path, "respawn-placement",
                     "the respawn zone puts the bus on the lanes of the other direction " + At(at));
}

bool StreetLifeRule::onRoad(const LevelCheck& level, const glm::vec3& point, float margin) const {
    // The facing given here does not affect the answer, since it only chooses between carriageways
    // that already hold the point.
    if (carriagewayAt(level, point, {0, 0, 1}, margin)) return true;
    // Edges end short of their junctions, so a point there is on no carriageway and is accepted by
    // its distance from the node.
    for (const vt::RoadNode& node : level.roads.world().description.nodes) {
        glm::vec3 d = point - node.position;
        d.y = 0;
        if (glm::length(d) <= kJunctionReach) return true;
    }
    return false;
}

void StreetLifeRule::checkVehicle(const LevelCheck& level, vt::GameObject& vehicle) const {
    const std::string path = PathIn(*level.layout.root, vehicle);
    const auto* mover = vehicle.GetComponent<vt::PathMover>();
    if (!mover) {
        level.report(path, "scripted-path", "the scripted vehicle has no path mover");
        return;
    }
    // This finding does not end the check; the path is still examined.
    if (vehicle.CompareTag("car1") && vehicle.GetComponentsInChildren<WheelRotation>(true).empty())
        level.report(path, "scripted-path", "the scripted car has no wheel spin to stop while it waits");
    const vt::GameObject* pathObject = mover->pathObject.get();
    const std::vector<glm::vec3> points =
        pathObject ? vt::WaypointsOf(*pathObject) : std::vector<glm::vec3>{};
    // A missing path object gives an empty list and so ends here too.
    if (points.size() < 2) {
        level.report(path, "scripted-path", "the scripted vehicle's path has no waypoints to drive");
        return;
    }
    // Where the path ends, the vehicle may pull up at the kerb: its last waypoints may stand beside
    // the carriageway.
    std::size_t kerbside = points.size();
    // Counts back from the end over waypoints that are off the road but within reach of the kerb.
    // Of six waypoints with the last two at the kerb, four are left to check. The first is never
    // dropped, and a waypoint farther out ends the count, so the loop below reports it.
    if (mover->atEnd == vt::PathEnd::Stop)
        while (kerbside > 1 && !onRoad(level, points[kerbside - 1]) &&
               onRoad(level, points[kerbside - 1], kKerbReach))
            --kerbside;
    // Stops at the first waypoint off the roads, numbered from 1 in the report.
    for (std::size_t i = 0; i < kerbside; ++i)
        if (!onRoad(level, points[i])) {
            level.report(path, "scripted-path",
                         "waypoint " + std::to_string(i + 1) + " of its path lies off the roads " +
                             At(points[i]));
            return;
        }
}

} // namespace vantorra::validation
