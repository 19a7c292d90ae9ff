#include "game/camera/starting_cam_animation_handler.h"

#include "engine/core/operation_name.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void StartingCamAnimationHandler::Start() {
    StartCoroutine(Countdown(), VT_OP(StartingCamAnimationHandler, Countdown));
}

vt::Task StartingCamAnimationHandler::Countdown() {
    co_await vt::Wait(kLegSeconds * kLegs);
    Go();
}

void StartingCamAnimationHandler::Go() {
    GameManagerU* controller = GameManagerU::instance.get();
    if (!controller) return;
    controller->controls().showPauseButton();
    if (controller->SoundsManager) controller->SoundsManager->_SetupRadio(1);
    GameManager::Instance().StartGamePlay = true;
    controller->flow().startRace();
    controller->hud().setMinimapShown(true);
    controller->hud().setControlsShown(true);
    controller->flow().endRaceIntro();
}

VT_REGISTER_COMPONENT(StartingCamAnimationHandler)

} // namespace vantorra
