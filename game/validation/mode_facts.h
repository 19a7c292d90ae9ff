#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantorra::validation {

// The facts of one mode the validator needs, from content/rules/modes.json.
struct ModeFact {
    int mode = 0;
    std::string name;   // "city"
    int levels = 0;     // numbered from 1
    int scene = -1;     // build index of the scene that plays it
    int listOffset = 0; // level L sits at L - 1 + listOffset in its scene's level lists
    bool missionTexts = false;
    bool opponent = false; // a computer-driven opponent races the player (its path list is indexed)
    float topSpeed = 0;    // km/h
};

// A small reader of the mode table, kept to what the content checks use.
struct ModeFacts {
    std::vector<ModeFact> modes;

    const ModeFact* named(const std::string& name) const;
    // Null (with the reason) when the file is missing or not a mode table.
    static std::optional<ModeFacts> Read(const std::string& contentRoot, std::string& error);
};

} // namespace vantorra::validation
