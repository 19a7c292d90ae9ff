#pragma once

#include "game/gameplay/mode_table.h"
#include "game/validation/finding.h"

#include <string>
#include <vector>

namespace vt {
class Component;
class GameObject;
} // namespace vt

namespace vantorra::validation {

// The lists a scene's components index are long enough for every index the game uses, and their
// entries name something: the per-level lists of the gameplay controller against the levels of
// the modes its scene plays, the race opponents' paths against the race levels, the drivers'
// replies against the passengers' remarks, and the level buttons against the levels.
class ListRule {
public:
    ListRule(const std::vector<ModeInfo>& modes, Findings& findings) : modes_(modes), findings_(findings) {}

    void check(const std::string& file, int buildIndex, const std::vector<vt::GameObject*>& roots) const;

private:
    void checkLevelLists(const std::string& file, int buildIndex, vt::Component& controller) const;
    void checkReplies(const std::string& file, const std::vector<vt::GameObject*>& roots) const;
    void checkLevelButtons(const std::string& file, const std::vector<vt::GameObject*>& roots) const;
    // Reports a list shorter than `needed` and entries from `first` to `needed` that name nothing.
    void checkList(const std::string& file, vt::Component& owner, const char* field, int first, int needed,
                   const std::string& users) const;

    const std::vector<ModeInfo>& modes_;
    Findings& findings_;
};

} // namespace vantorra::validation
