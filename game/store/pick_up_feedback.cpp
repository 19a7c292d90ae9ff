/*
 * Gives pick-ups one route to the player's total, the session's item count and the gameplay
 * controller's display and sound. The functions keep no state of their own. Without a controller
 * the coins and the count still change, but nothing is shown, played or checked.
 */
#include "game/store/pick_up_feedback.h"

#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"

namespace vantorra::pick_up {

void PayCoins(int amount) {
    Progress().AddCash(amount);
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->hud().refreshCoinTotal();
}

void PlayPickSound() {
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->SFX_GiftPick();
}

vt::Task FlashBonus(int amount, float realSeconds) {
    vt::Ref<vt::Text> bonus =
        GameManagerU::instance ? GameManagerU::instance->CoinBonusText : vt::Ref<vt::Text>();
    // The text is tested here and again after the wait, because it may be destroyed while the
    // coroutine sleeps.
    if (bonus) {
        bonus->setText("+" + std::to_string(amount));
        bonus->gameObject().SetActive(true);
    }
    co_await vt::WaitReal(realSeconds);
    if (bonus) bonus->gameObject().SetActive(false);
}

void WriteCounter(vt::Text* counter, const std::string& label, int count) {
    if (!counter) return;
    std::string text = label + " " + std::to_string(count);
    if (GameManagerU* gm = GameManagerU::instance.get()) {
        const LevelRules& rules = LevelRules::For(gm->setup().mode(), gm->setup().levelNumber());
        // A level whose rules have a task count of 0 gets the bare count, without a slash.
        if (rules.taskCount > 0) text += " / " + std::to_string(rules.taskCount);
    }
    counter->setText(text);
}

int CountOneMore() {
    // Returns the count with the new item included: after 6 items it returns 7.
    return ++Session().ObjectCounter;
}

void CheckTask() {
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->CoinTask();
}

} // namespace vantorra::pick_up
