/*
 * Shows the counters that the chosen city level needs, once, at level start. Start finds the level
 * number, from the controller's test setting or else from the save data, and looks up its
 * LevelRules. Other components reach the displays through Instance.
 */
#include "game/gameplay/first_mode_manager.h"

#include "engine/ui/image.h"
#include "game/core/mode.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"

namespace vantorra {

vt::Ref<FirstModeManager> FirstModeManager::Instance;

void FirstModeManager::Fields(vt::FieldVisitor& f) {
    f("TimerBG", TimerBG);
    f("CoinsBG", CoinsBG);
    f("CashBg", CashBg);
    f("CheckpointsCounterObj", CheckpointsCounterObj);
    f("HealthBar", HealthBar);
    f("BusHealthBar", BusHealthBar);
}

void FirstModeManager::Awake() {
    Instance = this;
}

void FirstModeManager::Start() {
    const GameManagerU* controller = GameManagerU::instance.get();
    // Test mode takes precedence over the saved choice; with neither source the number stays 0.
    if (controller && controller->test)
        LevelNumMode1 = controller->testLevels;
    else if (SaveData::Instance)
        LevelNumMode1 = SaveData::Instance->Mode1_LastSelectedLevel;

    const LevelRules& rules = LevelRules::For(Mode::City, LevelNumMode1);
    // Displays are only switched on here, so one that a level does not use keeps the state the
    // scene gave it.
    if (rules.timerShown) SetShown(TimerBG, true);
    if (rules.coinCounter) SetShown(CoinsBG, true);
    if (rules.cashCounter) SetShown(CashBg, true);
    if (rules.checkpointCounter) SetShown(CheckpointsCounterObj, true);
    if (rules.healthGauge) {
        SetShown(HealthBar, true);
        // The gauge takes the coin counter's place unless that counter is shown itself.
        moveHealthBarTo(rules.coinCounter ? CheckpointsCounterObj : CoinsBG);
    }
}

void FirstModeManager::moveHealthBarTo(const vt::Ref<vt::GameObject>& place) {
    if (HealthBar && place) HealthBar->transform().setPosition(place->transform().position());
}

VT_REGISTER_COMPONENT(FirstModeManager)

} // namespace vantorra
