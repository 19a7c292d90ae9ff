/*
 * Runs a timed cut-scene through two signals that the component both raises and listens to. Start
 * raises the start signal, whose handler launches PlayCutscene; after its wait, that coroutine
 * raises the end signal, whose handler deactivates the object. OnEnable has to connect the
 * handlers before Start raises the first signal.
 */
#include "game/camera/cut_scene_handler_base.h"

namespace vantorra {

void CutSceneHandlerBase::Fields(vt::FieldVisitor& f) {
    f("cutSceneTime", cutSceneTime);
}

void CutSceneHandlerBase::Awake() {
    Initialize();
}

void CutSceneHandlerBase::OnEnable() {
    startSubscription_ = OnCutsceneStart.connect([this] { CutsceneStart(); });
    endSubscription_ = OnCutsceneEnd.connect([this] { CutSceneEnd(); });
}

void CutSceneHandlerBase::OnDisable() {
    Unsubscribe();
}

void CutSceneHandlerBase::Unsubscribe() {
    startSubscription_.disconnect();
    endSubscription_.disconnect();
}

void CutSceneHandlerBase::Start() {
    OnCutsceneStart();
}

void CutSceneHandlerBase::CutsceneStart() {
    StartCoroutine(PlayCutscene(), "PlayCutscene");
}

vt::Task CutSceneHandlerBase::PlayCutscene() {
    co_await vt::Wait(cutSceneTime);
    OnCutsceneEnd();
}

void CutSceneHandlerBase::CutSceneEnd() {
    gameObject().SetActive(false);
}

} // namespace vantorra
