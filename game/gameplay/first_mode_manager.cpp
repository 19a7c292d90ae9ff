#include "game/gameplay/first_mode_manager.h"

#include "engine/ui/image.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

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
    if (controller && controller->test)
        LevelNumMode1 = controller->testLevels;
    else if (SaveData::Instance)
        LevelNumMode1 = SaveData::Instance->Mode1_LastSelectedLevel;

    switch (LevelNumMode1) {
    case 9:
        SetShown(CoinsBG, true);
        SetShown(HealthBar, true);
        SetShown(TimerBG, true);
        moveHealthBarTo(CheckpointsCounterObj);
        break;
    case 14:
        SetShown(TimerBG, true);
        SetShown(CashBg, true);
        break;
    case 18:
        SetShown(CheckpointsCounterObj, true);
        break;
    case 8:
    case 10:
        SetShown(HealthBar, true);
        moveHealthBarTo(CoinsBG);
        break;
    case 17:
        SetShown(CashBg, true);
        break;
    default:
        break;
    }
}

void FirstModeManager::moveHealthBarTo(const vt::Ref<vt::GameObject>& place) {
    if (HealthBar && place) HealthBar->transform().setPosition(place->transform().position());
}

VT_REGISTER_COMPONENT(FirstModeManager)

} // namespace vantorra
