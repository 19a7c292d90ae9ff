/*
 * Runs two real-time waits as coroutines: one hides the intro object after its time, the other
 * loads scene 0 shortly after a restart is asked for. Neither depends on the time scale.
 */
#include "game/gameplay/restarto.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/core/scene_manager.h"

namespace vantorra {

void Restarto::Start() {
    StartCoroutine(HideAfterIntro(), VT_OP(Restarto, HideAfterIntro));
}

void Restarto::hideTimeLine() {
    if (vt::GameObject* timeLine = TimeLine.get()) timeLine->SetActive(false);
}

vt::Task Restarto::HideAfterIntro() {
    co_await vt::WaitReal(kIntroSeconds);
    hideTimeLine();
}

// May run while the intro wait is still pending; that wait then only hides an object that is
// already hidden.
void Restarto::Restrt() {
    hideTimeLine();
    StartCoroutine(LoadFirstScene(), VT_OP(Restarto, LoadFirstScene));
}

vt::Task Restarto::LoadFirstScene() {
    co_await vt::WaitReal(kRestartSeconds);
    vt::SceneManager::LoadScene(0);
}

VT_REGISTER_COMPONENT(Restarto, [](vt::Operations<Restarto>& ops) { ops("Restrt", &Restarto::Restrt); })

} // namespace vantorra
