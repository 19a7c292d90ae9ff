/*
 * Pays a level's coins when the component starts: it finds the current mode, turns that mode's
 * last selected level into a list index, parses the entry there and adds the amount to the saved
 * cash. A missing entry logs a warning and counts as 0, and the save is still written.
 */
#include "game/store/reward_text.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

#include <charconv>
#include <optional>

namespace vantorra {

namespace {

const std::string* EntryAt(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

} // namespace

int RewardText::RewardAt(const std::vector<std::string>& rewards, int index) {
    const std::string* entry = EntryAt(rewards, index);
    if (!entry) return 0;
    int value = 0;
    const char* end = entry->data() + entry->size();
    const auto [at, error] = std::from_chars(entry->data(), end, value);
    // The whole entry must parse: "500" gives 500, while "500 ", "+500" and a number too large for
    // int all give 0.
    return error == std::errc() && at == end ? value : 0;
}

int RewardText::RewardIndex(int mode, int lastSelectedLevel) {
    // With a last selected level of 3, the city mode pays entry 2 and the others entry 3. A city
    // value of 0 gives -1, which EntryAt rejects.
    return mode == static_cast<int>(Mode::City) ? lastSelectedLevel - 1 : lastSelectedLevel;
}

void RewardText::Fields(vt::FieldVisitor& f) {
    f("rewards", rewards);
    f("AcievedScore", AcievedScore);
}

void RewardText::Start() {
    SaveData& progress = Progress();
    const int mode =
        GameManagerU::instance ? GameManagerU::instance->setup().mode() : Session().CurrentModeSelected;
    // For an unknown mode number the lookup is skipped and tempNum keeps its value, 0 by default.
    if (const std::optional<Mode> known = ModeOf(mode)) {
        const int index = RewardIndex(mode, progress.LastSelectedLevelOf(*known));
        if (!EntryAt(rewards, index))
            vt::Log::Warning(gameObject().name() + ": RewardText.rewards has no entry " +
                             std::to_string(index) + "; the level pays no reward");
        tempNum = RewardAt(rewards, index);
        if (AcievedScore) AcievedScore->setText(std::to_string(tempNum));
    }
    progress.AddCash(tempNum);
    EG_SaveLoad::SaveProgress();
    paid_ = true;
}

VT_REGISTER_COMPONENT(RewardText)

} // namespace vantorra
