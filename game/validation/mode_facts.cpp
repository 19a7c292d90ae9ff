/*
 * Reads the mode table from JSON into plain structs, giving either the whole table or nothing and
 * a reason, and finds a mode in it by name.
 */
#include "game/validation/mode_facts.h"

#include "engine/content/resources.h"
#include "engine/io/json_fields.h"

namespace vantorra::validation {

// The first match wins, and null means no such mode. The pointer leads into `modes`, so it holds
// only while this object lives and the vector isn't changed.
const ModeFact* ModeFacts::named(const std::string& name) const {
    for (const ModeFact& m : modes)
        if (m.name == name) return &m;
    return nullptr;
}

std::optional<ModeFacts> ModeFacts::Read(const std::string& contentRoot, std::string& error) {
    const std::string file = contentRoot + "/rules/modes.json";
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
    if (!json.contains("modes") || !json["modes"].is_array()) {
        error = file + ": no \"modes\" list";
        return std::nullopt;
    }
    ModeFacts facts;
    try {
        for (const vt::Json& m : json["modes"]) {
            ModeFact fact;
            // These four keys are required: a missing one throws and, like a wrong type anywhere
            // in an entry, fails the whole read. The keys below them fall back to a default when
            // absent.
            fact.mode = m.at("mode").get<int>();
            fact.name = m.at("name").get<std::string>();
            fact.levels = m.at("levels").get<int>();
            fact.scene = m.at("scene").get<int>();
            fact.listOffset = m.value("listOffset", 0);
            fact.missionTexts = m.value("missionTexts", false);
            // The speed itself isn't kept; a value above 0 is what marks a mode as having an
            // opponent.
            fact.opponent = m.value("opponentSpeed", 0.0) > 0;
            fact.topSpeed = m.value("topSpeed", 0.0f);
            facts.modes.push_back(std::move(fact));
        }
    } catch (const vt::Json::exception& e) {
        error = file + ": " + e.what();
        return std::nullopt;
    }
    return facts;
}

} // namespace vantorra::validation
