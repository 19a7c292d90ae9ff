// The gameplay controller's level end: the short reward panel, completion and its unlock step,
// failure, the revive offer's controls and leaving the level.
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/commercial_break.h"
#include "game/audio/click_sound.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_plan.h"
#include "game/gameplay/media_adapters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantorra {

namespace {

// With the far plane half a unit from the camera, scenery beyond that distance is not drawn behind
// the panels.
constexpr float kCoveredFarClip = 0.5f;
constexpr double kRewardPanelSeconds = 3;
constexpr double kCompletionPanelDelay = 3;
// Counted in game time, unlike the two waits above, so a changed time scale stretches or holds it.
constexpr double kAdDelay = 0.5;
constexpr int kBonusLevel = 16;
constexpr int kBonusCoins = 45000;
constexpr float kArrivalBudget = 300;
constexpr int kIntroSceneIndex = 2;

// Creates the record on first use, so callers can write through the reference without a null test.
SaveData& Progress() {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    return *SaveData::Instance;
}

// A reference left empty is skipped, so the sequences below can list their objects without testing
// each one.
void SetShown(const vt::Ref<vt::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The title goes to the attribution event alone; the plain event carries just the name. Without an
// ads manager nothing is logged.
void LogBoth(const std::string& title, const std::string& name) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->LogEvent(name);
        ads->LogAttributionEvent(title, name);
    }
}

void HideReactBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
}

void ShowBannerAndInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowReactBanner();
        ads->ShowInterstitialMediation();
    }
}

void Click() {
    if (ClickSound::instance) ClickSound::instance->Click();
}

// levelUnlockCheck uses this count to recognise a mode's last level.
int LevelsOfMode(int mode) {
    return mode == LevelPlan::kCity ? 20 : 10;
}

// The mode's unlocked list and last-selected level in the progress record.
struct ModeProgress {
    // Both pointers stay null for a mode that has no progress of its own, and callers test for
    // that.
    NumberList* unlocked = nullptr;
    int* lastSelected = nullptr;
};

// The pointers lead into the record passed in, so writing through them changes the saved progress
// itself. They must not be kept longer than that record.
ModeProgress ProgressOfMode(SaveData& p, int mode) {
    switch (mode) {
    case LevelPlan::kCity:
        return {&p.Mode1_UnlockedLevel, &p.Mode1_LastSelectedLevel};
    case LevelPlan::kHighway:
        return {&p.Mode2_UnlockedLevel, &p.Mode2_LastSelectedLevel};
    case LevelPlan::kRace:
        return {&p.Mode3_UnlockedLevel, &p.Mode3_LastSelectedLevel};
    case LevelPlan::kOffRoad:
        return {&p.Mode4_UnlockedLevel, &p.Mode4_LastSelectedLevel};
    default:
        return {};
    }
}

// Minutes and seconds as "mm:ss".
std::string MinutesAndSeconds(float seconds) {
    // Both parts round down: 125.7 seconds gives 2 minutes and a rest of 5.7, shown as "02:05".
    int minutes = static_cast<int>(std::floor(seconds / 60));
    int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

// Waits in real time, so a stopped game does not keep the panel up. The controller is held by
// value and tested again after the wait, because it may be gone by then.
vt::Task HideRewardPanel(vt::Ref<GameManagerU> gm) {
    co_await vt::WaitReal(kRewardPanelSeconds);
    if (!gm) co_return;
    SetShown(gm->RewardPanel, false);
    SetShown(gm->fadePanel, true);
}

vt::Task DelayedAdStep() {
    co_await vt::Wait(kAdDelay);
    ShowBannerAndInterstitial();
}

void CoverView(GameManagerU& gm) {
    if (!gm.ActiveCamera) return;
    gm.ActiveCamera->backgroundColor = vt::Color::Black();
    gm.ActiveCamera->clearFlags = vt::CameraClearFlags::SolidColor;
    gm.ActiveCamera->farClipPlane = kCoveredFarClip;
}

// With a LevelTime of 125, ArrivalTime becomes 300 - 125 = 175 and ArrivalTime1 becomes 300 - 175
// = 125, so the text reads "02:05".
void ShowArrivalTime(GameManagerU& gm) {
    SetShown(gm.EarlyArrivalTimeObj, true);
    SetShown(gm.TotalTimeObj, true);
    gm.ArrivalTime = kArrivalBudget - gm.LevelTime;
    gm.ArrivalTime1 = kArrivalBudget - gm.ArrivalTime;
    if (gm.ArrivalTimeText) gm.ArrivalTimeText->setText(MinutesAndSeconds(gm.ArrivalTime1));
}

// Completion steps 3 to 7; `eventPrefixCity` names the city mode's event.
void FinishCompletion(GameManagerU& gm, const std::string& eventPrefixCity, bool arrivalDisplay) {
    // Mode and level are read once, so the panel, the bonus and the event name all refer to the
    // same level. The bonus is added before the save at the end, which therefore includes it.
    const int mode = gm._currentModeSelected;
    const int level = gm.CurrentLevelNumber();
    if (mode == LevelPlan::kCity) {
        gm.SetActivePanel(false, false, false, true, false, false, false);
        if (level == kBonusLevel) {
            Progress().TotalCash += kBonusCoins;
            if (arrivalDisplay) ShowArrivalTime(gm);
        }
        gm.StartCoroutine(DelayedAdStep(), "DelayedAdStep");
    } else {
        gm.StartCoroutine(DelayedAdStep(), "DelayedAdStep");
        gm.SetActivePanel(false, false, false, true, false, false, false);
    }
    gm.levelUnlockCheck();
    SetShown(gm.GameplayMusic, false);
    // City level 5 is logged as "CityLevel5Completed" after showlevelComplete and as
    // "Level5Completed" after LevelComp. Other modes take their prefix from the level plan, and an
    // empty prefix logs nothing.
    std::string prefix = mode == LevelPlan::kCity ? eventPrefixCity : LevelPlan::EventPrefix(mode);
    if (!prefix.empty()) LogBoth(prefix, prefix + std::to_string(level) + "Completed");
    EG_SaveLoad::SaveProgress();
}

// The view is covered before the wait and the panel comes after it. Real time is used so that the
// time scale cannot hold back the completion panel.
vt::Task CompletionSequence(vt::Ref<GameManagerU> gm) {
    CoverView(*gm);
    co_await vt::WaitReal(kCompletionPanelDelay);
    if (!gm) co_return;
    SetShown(gm->MinimaPCanvasCity, false);
    SetShown(gm->UIGrp, false);
    FinishCompletion(*gm, "CityLevel", false);
}

} // namespace

void GameManagerU::levelEndFields(vt::FieldVisitor& f) {
    f("IncompleteTaskPanel", IncompleteTaskPanel);
    f("FareAmountObject", FareAmountObject);
    f("EarlyArrivalTimeObj", EarlyArrivalTimeObj);
    f("TotalTimeObj", TotalTimeObj);
    f("ArrivalTimeText", ArrivalTimeText);
    f("newStrategyNextlevel", newStrategyNextlevel);
}

// The reward panel gives way to the fade panel after three seconds. The minimap, controls and
// gameplay panel hidden here are not shown again by that coroutine.
void GameManagerU::CallRewardCoroutine() {
    SetShown(MinimaPCanvasCity, false);
    SetShown(UIGrp, false);
    SetShown(GamePlayPanel, false);
    SetShown(RewardPanel, true);
    StartCoroutine(HideRewardPanel(this), "RewardCoroutine");
}

// The finished flag, the music and the bus are dealt with now, while the panel, the unlock and the
// save follow in the coroutine three seconds later. Code that runs in between already sees the
// level as finished.
void GameManagerU::showlevelComplete() {
    if (commercialBreak) commercialBreak->stopCommertialAd(false, false);
    StartCoroutine(CompletionSequence(this), "LevelComplete");
    SetShown(GameplayMusic, false);
    GameManager::Instance().isLevelFinished = true;
    SetShown(playerNew, false);
}

// The completion without the three-second wait: the same closing steps run within this call, and
// the bonus level also shows its arrival time.
void GameManagerU::LevelComp() {
    if (commercialBreak) commercialBreak->stopCommertialAd(false, false);
    CoverView(*this);
    SetShown(MinimaPCanvasCity, false);
    SetShown(UIGrp, false);
    FinishCompletion(*this, "Level", true);
}

// Shows the panel and the ads only; it unlocks nothing, logs nothing and does not save.
void GameManagerU::Completed() {
    SetActivePanel(false, false, false, true, false, false, false);
    ShowBannerAndInterstitial();
}

// Opens the level after the current one. Finishing level 4 with 1 to 4 unlocked adds 5 and makes 5
// the last selected level. Replaying level 2 adds nothing, since 3 is already there, but moves the
// last selected level to 3.
void GameManagerU::levelUnlockCheck() {
    const int mode = _currentModeSelected;
    ModeProgress progress = ProgressOfMode(Progress(), mode);
    if (progress.unlocked) {
        const int level = CurrentLevelNumber();
        // The first star follows the pointer, the second reaches the list's vector. It must stay a
        // reference, or the new level would go into a copy and never be saved.
        std::vector<int>& unlocked = **progress.unlocked;
        if (std::find(unlocked.begin(), unlocked.end(), level + 1) == unlocked.end()) {
            unlocked.push_back(level + 1);
            std::sort(unlocked.begin(), unlocked.end());
        }
        // The last level has no successor to select, so after city level 20 the selection stays as
        // it was.
        if (level != LevelsOfMode(mode)) *progress.lastSelected = level + 1;
    }
    EG_SaveLoad::SaveProgress();
}

// Switches off the whole object of the active camera, not just its view, and then shows the
// confetti of the camera manager.
void GameManagerU::DoMoveFinishCam() {
    SetShown(MinimaPCanvasCity, false);
    if (ActiveCamera) ActiveCamera->gameObject().SetActive(false);
    if (camera_Manager) SetShown(camera_Manager->confeti, true);
}

// Clears away the driving view and its sounds, logs the failure, then puts up the panel and sets
// the time scale. Unlike completion, it neither unlocks a level nor saves.
void GameManagerU::showLevelFailed() {
    vt::Log::Error("level fail");
    if (commercialBreak) commercialBreak->stopCommertialAd(false, false);
    if (ActiveCamera) ActiveCamera->farClipPlane = kCoveredFarClip;
    if (SoundsManager) SoundsManager->StopBgSound();
    SetShown(playerNew, false);
    // Silences everything heard through the listener; OnClickHome later sets the volume again from
    // the stored GameSounds.
    media::SetListenerVolume(0);
    SetShown(MinimaPCanvasCity, false);
    SetShown(UIGrp, false);

    const int mode = _currentModeSelected;
    std::string prefix = mode == LevelPlan::kCity ? "Level" : LevelPlan::EventPrefix(mode);
    if (!prefix.empty()) LogBoth(prefix, prefix + std::to_string(CurrentLevelNumber()) + "Failed");
    if (mode == LevelPlan::kRace) {
        SetShown(OpponentBus1, false);
        SetShown(OpponentBus2, false);
    }

    _BusController.setBusSounds(false);
    SetActivePanel(false, false, false, false, true, false, false);
    // Setting the sliders without notice shows the stored values without running their change
    // handlers, as if the player had moved them.
    if (AudioSliderFailPanel) AudioSliderFailPanel->SetValueWithoutNotify(Progress().GameVolume);
    if (SoundsSliderFailPanel) SoundsSliderFailPanel->SetValueWithoutNotify(Progress().GameSounds);
    vt::Time::setTimeScale(ZeroTime);
    SetShown(GameplayMusic, false);
    // Called directly: DelayedAdStep waits in game time, which depends on the scale just set
    // above.
    ShowBannerAndInterstitial();
    GameManager::Instance().isLevelFinished = true;
    SetShown(playerNew, false);
}

void GameManagerU::HideTapPanel() {
    SetShown(TapToWatch, false);
}

// Leaves the time scale at ZeroTime, so whatever follows has to start time again.
void GameManagerU::watchVideo() {
    SetActivePanel(false, false, false, false, false, false, false);
    vt::Time::setTimeScale(ZeroTime);
}

void GameManagerU::showLoading() {
    SetActivePanel(false, false, false, false, false, false, false);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialMediation();
}

// With newStrategyNextlevel set, the active scene is loaded again and the next level comes from
// the progress record. Otherwise the main menu is loaded with isLevelSelection set.
void GameManagerU::OnClickNext() {
    if (newStrategyNextlevel) {
        vt::Log::Error("mode" + std::to_string(_currentModeSelected));
        vt::Log::Error(std::to_string(Progress().Mode1_LastSelectedLevel));
        HideReactBanner();
        ALLOperation = vt::SceneManager::LoadSceneAsync(vt::SceneManager::GetActiveScene().name);
        return;
    }
    // Lets only the first click start the load; later clicks merely hide the banner.
    if (!ClickNextBool) {
        ClickNextBool = true;
        GameManager::Instance().isLevelSelection = 1;
        ALLOperation = vt::SceneManager::LoadSceneAsync("MainMenu");
    }
    HideReactBanner();
}

// City level 1 restarts from the scene at kIntroSceneIndex, while any other level reloads the
// active scene.
void GameManagerU::OnClickRestart() {
    media::SetListenerPaused(false);
    if (_currentModeSelected == LevelPlan::kCity && LevelNumMode1 == 1)
        vt::SceneManager::LoadScene(kIntroSceneIndex);
    else
        vt::SceneManager::LoadScene(vt::SceneManager::GetActiveScene().buildIndex);
    GameManager::Instance().OkStartLevel = 0;
    // Failure and watchVideo set the scale to ZeroTime, so it must return to 1 or the restarted
    // level would inherit it.
    vt::Time::setTimeScale(1);
    HideReactBanner();
    Click();
}

// loadMenu lets the menu load start once, however often the button is pressed; the click sound
// still plays on each press.
void GameManagerU::OnClickHome() {
    if (!loadMenu) {
        loadMenu = true;
        SetShown(playerNew, false);
        if (SoundsManager) SoundsManager->StopBgSound();
        media::SetListenerPaused(false);
        media::SetListenerVolume(Progress().GameSounds);
        GameManager::Instance().isLevelSelection1 = 1;
        ALLOperation = vt::SceneManager::LoadSceneAsync("MainMenu");
        if (AdsManager::Instance()) {
            // For mode 1 and level 5 the event name is "Mode_1Levelno_5Home".
            HideReactBanner();
            LogBoth("Mode_", "Mode_" + std::to_string(_currentModeSelected) + "Levelno_" +
                                 std::to_string(GameManager::Instance().CurrentLevel) + "Home");
        }
    }
    Click();
}

// Callers that use a name depend on the string, not on the method. A method can be renamed freely,
// but a changed string breaks them.
void GameManagerU::levelEndOperations(vt::Operations<GameManagerU>& ops) {
    using G = GameManagerU;
    ops("CallRewardCoroutine", &G::CallRewardCoroutine);
    ops("showlevelComplete", &G::showlevelComplete);
    ops("DoMoveFinishCam", &G::DoMoveFinishCam);
    ops("levelUnlockCheck", &G::levelUnlockCheck);
    ops("LevelComp", &G::LevelComp);
    ops("Completed", &G::Completed);
    ops("showLevelFailed", &G::showLevelFailed);
    ops("HideTapPanel", &G::HideTapPanel);
    ops("watchVideo", &G::watchVideo);
    ops("showLoading", &G::showLoading);
    ops("OnClickNext", &G::OnClickNext);
    ops("OnClickRestart", &G::OnClickRestart);
    ops("OnClickHome", &G::OnClickHome);
}

} // namespace vantorra
