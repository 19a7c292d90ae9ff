#pragma once

#include "engine/nav/nav_mesh_path.h"
#include "game/validation/level_layout.h"
#include "game/validation/route_line.h"

#include <string>
#include <vector>

namespace vantorra::validation {

class RoadMap;

// One leg of a level's drive: from the bus start or where the previous stop puts the bus back, to
// the next stop.
struct Leg {
    std::string from; // "the start" or the previous stop's path
    const StopSite* to = nullptr;
    Pose origin;
    // The line a driver keeping to the lanes follows (the autopilot's), every metre; along the
    // navigation mesh where no lanes lead.
    Line line;
    bool alongLanes = false;
    // The navigation mesh's path over the ground a bus may drive on, and how far it got.
    vt::NavMeshPathStatus reach = vt::NavMeshPathStatus::Invalid;
    float reachGap = 0; // metres between the path's end and the stop
    float length = 0;
};

struct DrivePlan {
    std::vector<Leg> legs;
    float length() const;
};

// Plans the drive through a level's stops in order, as a driver keeping to the lanes takes it.
DrivePlan PlanDrive(const LevelLayout& layout, const RoadMap& roads);

// Metres between samples of a leg's line.
constexpr float kSampleSpacing = 1.0f;

} // namespace vantorra::validation
