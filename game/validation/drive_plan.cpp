/*
 * Plans the drive through a level as one leg per stop. PlanDrive chains the legs, as the pose in
 * which one stop puts the bus back is the origin of the next. Each leg holds two separate answers:
 * the line to follow, from the lanes if they lead there, and how far the navigation mesh gets.
 * Legs point at the layout's stops, so the layout must outlive the plan.
 */
#include "game/validation/drive_plan.h"

#include "engine/nav/nav_mesh.h"
#include "engine/world/lane_route.h"
#include "game/validation/road_map.h"

namespace vantorra::validation {
namespace {

// The ground a bus drives on: roads, dirt tracks and open ground, not the pavements.
int DrivableAreas() {
    return vt::NavMesh::Area(vt::kNavAreaRoad) | vt::NavMesh::Area(vt::kNavAreaDirt) |
           vt::NavMesh::Area(vt::kNavAreaGround);
}

Leg PlanLeg(const Pose& origin, const StopSite& stop, const RoadMap& roads) {
    Leg leg;
    leg.to = &stop;
    leg.origin = origin;
    const glm::vec3 target = stop.zone.position;
    vt::NavMeshPath path = vt::NavMesh::CalculatePath(origin.position, target, DrivableAreas());
    leg.reach = path.status;
    // A path that ends at x 10 on the way to a stop at x 14 leaves a gap of 4; without a path the
    // gap is the whole distance.
    leg.reachGap = path.corners.empty() ? FlatDistance(origin.position, target)
                                        : FlatDistance(path.corners.back(), target);
    Line line = vt::PlanLaneRoute(roads.lanes(), origin.position, origin.forward, target);
    leg.alongLanes = !line.empty();
    // The straight line is the last resort, so the line is never empty and back() below is valid.
    if (line.empty()) line = path.corners.size() >= 2 ? path.corners : Line{origin.position, target};
    // Into the zone's middle, as the bus drives in.
    line.back() = target;
    leg.line = Resample(line, kSampleSpacing);
    leg.length = LineLength(leg.line);
    return leg;
}

} // namespace

float DrivePlan::length() const {
    float total = 0;
    for (const Leg& leg : legs)
        total += leg.length;
    return total;
}

DrivePlan PlanDrive(const LevelLayout& layout, const RoadMap& roads) {
    DrivePlan plan;
    if (!layout.hasStart) return plan;
    Pose origin = layout.start;
    std::string from = "the start";
    for (const StopSite& stop : layout.stops) {
        Leg leg = PlanLeg(origin, stop, roads);
        leg.from = from;
        plan.legs.push_back(std::move(leg));
        // The next leg would have no origin. If the second of three stops lacks the pose, the plan
        // has two legs.
        if (!stop.hasBusBack) break;
        origin = stop.busBack;
        from = stop.path;
    }
    return plan;
}

} // namespace vantorra::validation
