/*
 * Checks that lists held by a scene's components cover the indices the mode table implies, and
 * records what falls short as "list-length" findings. Components are picked by the name of a field
 * they carry, not by their type. Two of the three checks work out a span of entries for a mode and
 * hand it to `checkList`, which tests the length and then the entries; the check of replies only
 * compares two lengths on the same component. The rule keeps references to the mode table and the
 * findings, so both must outlive it.
 */
#include "game/validation/list_rule.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/validation/component_fields.h"

#include <algorithm>

namespace vantorra::validation {
namespace {

// Whether entry i of a list names something: a non-empty string or a resolved reference.
bool Named(vt::Component& owner, const char* field, std::size_t i) {
    // The index is not tested here: the caller must keep `i` below the list's length, as
    // `checkList` does by clipping its loop.
    auto list = FieldNamed(owner, field);
    if (!list || list->kind != vt::FieldKind::List) return false;
    vt::FieldRef element = list->list().element(list->ptr, i);
    switch (element.kind) {
    case vt::FieldKind::String:
        return !static_cast<std::string*>(element.ptr)->empty();
    case vt::FieldKind::Reference:
        return element.reference().get(element.ptr) != nullptr;
    // Kinds other than strings and references have no empty state to test, so they count as named.
    default:
        return true;
    }
}

std::string Levels(const ModeInfo& mode) {
    return "the " + mode.name + " levels 1 to " + std::to_string(mode.levels);
}

} // namespace

void ListRule::check(const std::string& file, int buildIndex,
                     const std::vector<vt::GameObject*>& roots) const {
    for (vt::Component* controller : ComponentsWithField(roots, "GameLevels"))
        checkLevelLists(file, buildIndex, *controller);
    checkReplies(file, roots);
    checkLevelButtons(file, roots);
}

// `needed` is a length, one past the last index used, while `first` is an index. `users` is the
// wording for who reads the entries and goes into the message as it stands.
void ListRule::checkList(const std::string& file, vt::Component& owner, const char* field, int first,
                         int needed, const std::string& users) const {
    auto length = ListLength(owner, field);
    // An owner for which no length is found is passed over without a finding.
    if (!length) return;
    const std::string object = owner.gameObject().path();
    const int n = static_cast<int>(*length);
    if (n < needed)
        findings_.add(file, object, "list-length",
                      std::string(field) + " has " + std::to_string(n) + " entries; " + users + " use " +
                          std::to_string(needed));
    // Runs even after a short list was reported, but only over entries that exist. With 8 entries,
    // `first` 5 and `needed` 10, the length is reported once and entries 5 to 7 are still looked
    // at. Entries before `first` are left alone, since this mode doesn't use them.
    for (int i = first; i < std::min(n, needed); ++i)
        if (!Named(owner, field, static_cast<std::size_t>(i)))
            findings_.add(file, object, "list-length",
                          std::string(field) + " entry " + std::to_string(i) + " names nothing; " + users +
                              " use it");
}

void ListRule::checkLevelLists(const std::string& file, int buildIndex, vt::Component& controller) const {
    for (const ModeInfo& mode : modes_) {
        // Several modes can share a scene; each then checks its own span of the same lists.
        if (mode.scene != buildIndex) continue;
        // Level L sits at `listOffset` + L - 1, so the last level's index is one less than this
        // sum. An offset of 10 with 5 levels uses entries 10 to 14 and needs 15.
        const int needed = mode.listOffset + mode.levels;
        const std::string users = Levels(mode) + " (from entry " + std::to_string(mode.listOffset) + ")";
        const int first = mode.listOffset;
        checkList(file, controller, "GameLevels", first, needed, users);
        checkList(file, controller, "_PlayerStartPosition", first, needed, users);
        if (mode.missionTexts) checkList(file, controller, "_MissionTexts", first, needed, users);
        // The opponents' paths are indexed from 0 whatever the mode's offset, so the span and the
        // wording both leave the offset out.
        if (mode.HasOpponent()) checkList(file, controller, "AIBusPaths", 0, mode.levels, Levels(mode));
    }
}

void ListRule::checkReplies(const std::string& file, const std::vector<vt::GameObject*>& roots) const {
    const std::pair<const char*, const char*> pairs[] = {{"PositiveStatements", "PositiveFeedback"},
                                                         {"NegativeStatements", "NegativeFeedback"}};
    for (const auto& [remarks, replies] : pairs)
        for (vt::Component* owner : ComponentsWithField(roots, remarks)) {
            auto said = ListLength(*owner, remarks);
            auto answered = ListLength(*owner, replies);
            // Remark i is answered by reply i, so only a shorter reply list is a finding; spare
            // replies do no harm. A component lacking either list is skipped.
            if (said && answered && *answered < *said)
                findings_.add(file, owner->gameObject().path(), "list-length",
                              std::string(replies) + " has " + std::to_string(*answered) + " entries; the " +
                                  std::to_string(*said) + " " + remarks +
                                  " each need the reply with their index");
        }
}

void ListRule::checkLevelButtons(const std::string& file, const std::vector<vt::GameObject*>& roots) const {
    // The level selection's button and picture lists, by the mode they list; entry 0 is no level.
    const std::pair<const char*, const char*> lists[] = {
        {"cityLevels", "city"},           {"LevelImagesClassic", "city"},
        {"LevelsHighwayMode", "highway"}, {"LevelImagesHighway", "highway"},
        {"LevelsMultiMode", "race"},      {"LevelImagesMultiplayer", "race"},
        {"LevelSupDhupMode", "offroad"},  {"LevelImagesSupDhup", "offroad"},
    };
    for (const auto& [field, modeName] : lists) {
        const auto mode =
            std::find_if(modes_.begin(), modes_.end(), [&](const ModeInfo& m) { return m.name == modeName; });
        // A mode missing from the table gives no level count to check against, so its lists are
        // skipped.
        if (mode == modes_.end()) continue;
        // Here level L sits at index L, so the length needed is one more than the level count: 10
        // levels need 11 entries, of which 1 to 10 must name something.
        for (vt::Component* owner : ComponentsWithField(roots, field))
            checkList(file, *owner, field, 1, mode->levels + 1, Levels(*mode) + " (entry 0 is no level)");
    }
}

} // namespace vantorra::validation
