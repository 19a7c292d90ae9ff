#pragma once

#include "game/validation/drive_plan.h"
#include "game/validation/finding.h"

#include <map>
#include <string>
#include <vector>

namespace vantorra::validation {

class RoadMap;

// Every level is its own route: no two levels of one world share more than half of the road that
// each of their drives covers.
class NearCopyRule {
public:
    static constexpr float kMostShared = 0.5f;

    // Records the roads a level's drive covers; levels are compared in the order they are added.
    void add(const std::string& file, const std::string& name, const DrivePlan& plan, const RoadMap& roads);
    // Reports each later level of a pair that shares too much, and forgets the levels.
    void report(Findings& findings);

private:
    struct Covered {
        std::string file, name;
        std::map<int, float> metresByEdge; // either way along the edge
        float total = 0;
    };
    std::vector<Covered> levels_;
};

} // namespace vantorra::validation
