/*
 * Loads the level rules table from JSON and gives the rules of one level by merging. `Read` parses
 * the file and tries out every entry once, so a value of the wrong type fails there and not in a
 * later `of`. `of` then lays the shared defaults over the struct's initial values, and the level's
 * own entry over those.
 */
#include "game/validation/level_rule_facts.h"

#include "engine/content/resources.h"

namespace vantorra::validation {
namespace {

// A key that is absent keeps what `fact` already holds, so calls can be layered; a key holding the
// wrong type throws. With a default `timeLimit` of 60 and a level entry that sets only `taskCount`
// to 5, the result has both 60 and 5.
void Apply(const vt::Json& rules, LevelRuleFact& fact) {
    if (!rules.is_object()) return;
    fact.timeLimit = rules.value("timeLimit", fact.timeLimit);
    fact.clock = rules.value("clock", fact.clock);
    fact.timeUp = rules.value("timeUp", fact.timeUp);
    fact.task = rules.value("task", fact.task);
    fact.taskCount = rules.value("taskCount", fact.taskCount);
}

} // namespace

LevelRuleFact LevelRuleFacts::of(const std::string& mode, int level) const {
    LevelRuleFact fact;
    Apply(defaults_, fact);
    const std::string key = mode + " " + std::to_string(level);
    // `levels_` is const here, where indexing a missing key is undefined, so the key is tested
    // first. A level without an entry gets the defaults alone.
    if (levels_.is_object() && levels_.contains(key)) Apply(levels_[key], fact);
    return fact;
}

std::optional<LevelRuleFacts> LevelRuleFacts::Read(const std::string& contentRoot, std::string& error) {
    const std::string file = contentRoot + "/rules/levels.json";
    std::string text;
    vt::Json json;
    if (!vt::Resources::ReadText(file, text)) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    if (!vt::ParseJson(text, json, error)) {
        error = file + ": " + error;
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_object()) {
        error = file + ": no \"levels\" table";
        return std::nullopt;
    }
    LevelRuleFacts facts;
    facts.defaults_ = json.value("defaults", vt::Json::object());
    facts.levels_ = json["levels"];
    // A value of the wrong type shows now rather than in the middle of the checks.
    try {
        // Only the conversions matter: the scratch result is overwritten from entry to entry and
        // dropped.
        LevelRuleFact scratch;
        Apply(facts.defaults_, scratch);
        for (const auto& [key, rules] : facts.levels_.items())
            Apply(rules, scratch);
    } catch (const vt::Json::exception& e) {
        error = file + ": " + e.what();
        return std::nullopt;
    }
    return facts;
}

} // namespace vantorra::validation
