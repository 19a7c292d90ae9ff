#pragma once

#include "game/validation/route_line.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace vt {
class GameObject;
}

namespace vantorra {
class BusStop;
}

namespace vantorra::validation {

// A place and the way it faces, flat.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
};

// One stop of the chain with what stands around it.
struct StopSite {
    vt::GameObject* object = nullptr;
    std::string path; // the object's path in the level content
    const BusStop* stop = nullptr;
    Pose zone;    // where the bus pulls in, facing the way it drives in
    Pose busBack; // where the bus is put back when the stop ends
    bool hasBusBack = false;
    vt::GameObject* shelter = nullptr;
    std::vector<glm::vec3> queue; // the passengers waiting at the kerb in the stop scene
    float duration = 0;
    bool last = false;
};

// Something of the level's content that stands at a place: a trigger to drive through or an object
// to drive past.
struct Item {
    vt::GameObject* object = nullptr;
    std::string path;
    Zone zone;
    float radius = 0.5f; // the larger half size across the ground
};

// What a level's content holds, gathered once from its object tree.
struct LevelLayout {
    std::string file; // the level template's file
    std::string name; // the content root's name, "City02"
    std::string modeName;
    int level = 0;
    vt::GameObject* root = nullptr;

    bool hasStart = false;
    Pose start; // where the bus starts

    // The stops in the order they are armed: the stops active at the start, then each one's
    // `nextStop`. A stop that no chain reaches is in `strayStops`.
    std::vector<StopSite> stops;
    std::vector<std::string> strayStops;
    bool chainLoops = false;

    std::vector<Item> fareZones, fuel, checkpoints, coins, cash, hazards, speedChecks, speedSigns;
    // Gift boxes and credit stations, which pay whatever the level's task.
    std::vector<Item> pickUps;
    // Where the route preview pauses on its way to the first stop.
    std::vector<Item> pointsOfInterest;
};

// Gathers the layout of a level's content under `root`. The stop scenes are placed for a moment
// at each stop, as a stop places them, to find where their passengers queue.
LevelLayout SurveyLevel(vt::GameObject& root, const std::string& file);

} // namespace vantorra::validation
