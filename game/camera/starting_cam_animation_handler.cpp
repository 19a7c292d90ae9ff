#include "game/camera/starting_cam_animation_handler.h"

#include "engine/ui/button.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void StartingCamAnimationHandler::Start() {
    StartCoroutine(Countdown(), "Countdown");
}

vt::Task StartingCamAnimationHandler::Countdown() {
    co_await vt::Wait(kLegSeconds * kLegs);
    Go();
}

void StartingCamAnimationHandler::Go() {
    GameManagerU* controller = GameManagerU::instance.get();
    if (!controller) return;
    if (controller->PauseBtn) controller->PauseBtn->gameObject().SetActive(true);
    if (controller->SoundsManager) controller->SoundsManager->_SetupRadio(1);
    GameManager::Instance().StartGamePlay = true;
    controller->StartCountDown();
    controller->ShowMiniMapCanvas();
    controller->is3rdMode = false;
}

VT_REGISTER_COMPONENT(StartingCamAnimationHandler)

} // namespace vantorra
