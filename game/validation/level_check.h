#pragma once

#include "game/gameplay/level_rules.h"
#include "game/gameplay/mode_table.h"
#include "game/validation/bus_spec.h"
#include "game/validation/drive_plan.h"
#include "game/validation/finding.h"
#include "game/validation/level_layout.h"
#include "game/validation/road_map.h"

#include <string>

namespace vantorra::validation {

// Everything a rule looks at for one level, and where its findings go.
struct LevelCheck {
    const LevelLayout& layout;
    const DrivePlan& plan;
    const RoadMap& roads;
    const BusSpec& bus;
    const ModeInfo& mode;
    const LevelRules& rules;
    Findings& findings;

    void report(const std::string& object, const std::string& rule, const std::string& message) const {
        findings.add(layout.file, object, rule, message);
    }
};

// One family of checks on a level.
class LevelRule {
public:
    virtual ~LevelRule() = default;
    virtual void check(const LevelCheck& level) const = 0;
};

// A number as text with the given decimals ("12.5").
std::string Fixed(double value, int decimals = 0);
// "(x 12, z -40)": where on the map.
std::string At(const glm::vec3& point);

} // namespace vantorra::validation
