/*
 * Runs the end of the story cut-scene and the way to skip it. Initialize starts the wait that
 * reveals the skip button. SkipLevel stops the running sequences and schedules CutSceneEnd, which
 * loads the city; ending_ makes sure the load starts once.
 */
#include "game/camera/cut_scene_handler.h"

#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/core/scene_manager.h"
#include "engine/sequencer/clip_director.h"
#include "game/ads/ads_manager.h"
#include "game/audio/click_sound.h"
#include "game/gameplay/mode_table.h"

namespace vantorra {

void CutSceneHandler::Fields(vt::FieldVisitor& f) {
    CutSceneHandlerBase::Fields(f);
    f("LoadingPanel", LoadingPanel);
    f("SkipBtn", SkipBtn);
}

void CutSceneHandler::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
}

void CutSceneHandler::Initialize() {
    StartCoroutine(ShowSkipButton(), VT_OP(CutSceneHandler, ShowSkipButton));
}

vt::Task CutSceneHandler::ShowSkipButton() {
    co_await vt::Wait(kSkipAfterSeconds);
    if (SkipBtn) SkipBtn->SetActive(true);
}

// The loop walks a copy of the director list, so it stays valid even if stopping a director
// changes the original.
void CutSceneHandler::SkipLevel() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    if (ClickSound::instance) ClickSound::instance->Click();
    // The story stops where it is, so that a slowed-down moment neither stretches the wait nor
    // reaches the sequence's own end while the city loads.
    for (vt::ClipDirector* director : std::vector<vt::ClipDirector*>(vt::ClipDirector::All()))
        director->Stop();
    Invoke(VT_OP(CutSceneHandler, CutSceneEnd), kSkipLoadDelay);
}

void CutSceneHandler::CutSceneEnd() {
    // A sequence marker and a skip can both lead here, and a second call must not load the city
    // again.
    if (ending_) return;
    const int city = ModeTable::Get(Mode::City).scene;
    // A negative index means there is no scene to load. Returning before ending_ is set leaves a
    // later call free to try again.
    if (city < 0) {
        vt::Log::Error("CutSceneHandler: the mode table has no scene for the city mode; the story stays");
        return;
    }
    ending_ = true;
    vt::SceneManager::LoadSceneAsync(city);
    // The banner is requested as soon as the load has been started, without waiting for it to
    // finish.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAd();
}

VT_REGISTER_COMPONENT(CutSceneHandler, [](vt::Operations<CutSceneHandler>& ops) {
    ops("SkipLevel", &CutSceneHandler::SkipLevel);
    ops("CutSceneEnd", [](CutSceneHandler& c) { c.CutSceneEnd(); });
    ops("CutsceneStart", [](CutSceneHandler& c) { c.CutsceneStart(); });
})

} // namespace vantorra
