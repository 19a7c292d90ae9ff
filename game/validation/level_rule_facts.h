#pragma once

#include "engine/io/json_fields.h"

#include <optional>
#include <string>

namespace vantorra::validation {

// The rules of one level the validator needs, from content/rules/levels.json.
struct LevelRuleFact {
    float timeLimit = 0;        // seconds; 0: untimed
    std::string clock = "mode"; // mode, confirm, engine, bomb or fixed
    bool timeUp = false;        // the level fails when its time is up
    std::string task = "none";  // none, coins, cash or checkpoints
    int taskCount = 0;

    // The level can run out of time.
    bool timed() const { return timeLimit > 0 && timeUp && clock != "fixed"; }
};

// A small reader of the level rules table: the defaults, and the levels that differ from them.
class LevelRuleFacts {
public:
    // The rules of level `level` of the mode named `mode` ("city").
    LevelRuleFact of(const std::string& mode, int level) const;
    // Null (with the reason) when the file is missing or not a level rules table.
    static std::optional<LevelRuleFacts> Read(const std::string& contentRoot, std::string& error);

private:
    vt::Json defaults_;
    vt::Json levels_;
};

} // namespace vantorra::validation
