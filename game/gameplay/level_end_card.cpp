/*
 * Keeps the texts of an end card in step with the level, the mode and the player's balance.
 * Enabling the card and each update both go through refresh(), which builds all three strings from
 * GameManagerU.
 */
#include "game/gameplay/level_end_card.h"

#include "engine/ui/text.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/mode_table.h"

#include <array>
#include <utility>

namespace vantorra {

namespace {

// Writing only on a difference matters because refresh() runs every update; a missing text is
// skipped.
void SetIfChanged(vt::Text* text, const std::string& value) {
    if (text && text->text() != value) text->setText(value);
}

} // namespace

std::string LevelTitle(const std::string& modeName, int level) {
    static const std::array<std::pair<const char*, const char*>, 4> kTitles{
        {{"city", "City"}, {"highway", "Highway"}, {"race", "Race"}, {"offroad", "Off-road"}}};
    std::string title = modeName;
    for (const auto& [name, shown] : kTitles)
        if (modeName == name) title = shown;
    return title + " level " + std::to_string(level);
}

std::string CoinsEarnedText(int coins) {
    // A negative number brings its own minus sign from to_string, so only zero and above get a
    // plus.
    return "Coins earned: " + std::string(coins >= 0 ? "+" : "") + std::to_string(coins);
}

void LevelEndCard::Fields(vt::FieldVisitor& f) {
    f("levelText", levelText);
    f("coinsText", coinsText);
    f("bonusText", bonusText);
}

void LevelEndCard::OnEnable() {
    refresh();
}

void LevelEndCard::Update() {
    refresh();
}

void LevelEndCard::refresh() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return;
    const int mode = gm->setup().mode();
    const int level = gm->setup().levelNumber();
    const ModeInfo* info = ModeTable::Find(mode);
    // A mode the table lacks is named by its number, such as "mode 9 level 2".
    SetIfChanged(levelText.get(), LevelTitle(info ? info->name : "mode " + std::to_string(mode), level));
    SetIfChanged(coinsText.get(), CoinsEarnedText(gm->flow().coinsEarned()));
    const int bonus = LevelRules::For(mode, level).completionBonus;
    SetIfChanged(bonusText.get(), bonus > 0 ? "Completion bonus: +" + std::to_string(bonus) : std::string());
}

VT_REGISTER_COMPONENT(LevelEndCard)

} // namespace vantorra
