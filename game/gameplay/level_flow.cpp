/*
 * Carries a level from its opening screen to its end card and on to the next scene, working
 * through the panels, session flags and saved progress that GameManagerU gives access to. start()
 * resets the session and confirmStart() sets OkStartLevel, which the level clock reads. Completion
 * has a delayed route, showCompletion(), and an immediate one, completeAtOnce(); both meet in
 * finishCompletion(), which pays, unlocks, logs and saves. failLevel() is the other ending and
 * freezes time, which restart() sets running again.
 */
#include "game/gameplay/level_flow.h"

#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/commercial_break.h"
#include "game/ads/review_manager_handler.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_manager.h"
#include "game/camera/starting_cam_animation_handler.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/media_adapters.h"
#include "game/gameplay/mode_table.h"
#include "game/passengers/passenger_remarks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantorra {

namespace {

constexpr double kRewardPanelSeconds = 3;
constexpr double kCompletionPanelDelay = 3;
constexpr double kAdDelay = 0.5;
constexpr float kRewardFadeSeconds = 1;
constexpr int kIntroSceneIndex = 2;

void HideReactBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
}

void ShowBannerAndInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowReactBanner();
        ads->ShowInterstitialMediation();
    }
}

// Minutes and seconds as "mm:ss".
std::string MinutesAndSeconds(float seconds) {
    // For 125.7 seconds this gives 2 minutes and a rest of 5, so "02:05"; fractions are dropped,
    // not rounded.
    int minutes = static_cast<int>(std::floor(seconds / 60));
    int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Start and confirmation

void LevelFlow::start() {
    resetSessionForLevel();
    // coinsEarned() measures against this balance, so it has to be taken before the level pays or
    // costs anything.
    coinsAtStart_ = SaveData::Instance ? SaveData::Instance->TotalCash : 0;
    // A scene without a description panel takes the same path as the race: the gameplay panel
    // opens at once, with minimap and controls hidden, and is3rdMode_ stays set until
    // endRaceIntro().
    if (gm_.levelDescriptionPanel && ModeOf(gm_.setup().mode()) != Mode::Race) {
        is3rdMode_ = false;
        gm_.hud().showLevelDescription();
    } else {
        gm_.hud().showGameplay();
        gm_.hud().setMinimapShown(false);
        gm_.hud().setControlsShown(false);
        is3rdMode_ = true;
    }
}

// These values live in the session, outside this object, so whatever the previous level left in
// them has to be cleared before this one starts.
void LevelFlow::resetSessionForLevel() {
    GameManager& s = Session();
    s.CurrentCamera = 0;
    s.isCruise = false;
    s.AutoMode = false;
    s.AutoSelected = false;
    s.ObjectCounter = 0;
    s.CheckpostCounter = 0;
    s.OkStartLevel = 0;
    s.TimeBomb = false;
    s.currentCamera = 1;
    s.StartGamePlay = false;
    s.isLevelFinished = false;
    gm_.hud().setMinimapShown(false);
    gm_.hud().setControlsShown(false);
    vt::Preferences::SetInt(PreferenceKeys::lateArrival, 0);
    gm_.hud().refreshCoinTotal();
}

void LevelFlow::confirmStart() {
    // A level is confirmed once: a second confirmation would start the tutorial or the engine
    // button over again.
    if (Session().OkStartLevel == 1) return;
    // The description's pending cover of the scene behind it must not land after it is gone.
    gm_.CancelInvoke(VT_OP(GameManagerU, delay));
    gm_.hud().showFade();
    SaveData& progress = Progress();
    // The engine button follows 0.1 s later when the tutorial is already behind the player. A test
    // setup gets the button in either case, even when the tutorial begins below.
    if (gm_.setup().isTestSetUp() || progress.isShowTutorial)
        gm_.Invoke(VT_OP(GameManagerU, EnableEnginBtn), 0.1f);
    // Despite its name, a set isShowTutorial means that no tutorial runs; it begins only while the
    // flag is still false.
    if (progress.isShowTutorial) {
        SetShown(gm_.UItoHide, false);
        gm_.hud().setMinimapShown(false);
    } else {
        gm_.tutorial().begin();
    }
    // Set before the save and the panel change; from here on a repeated confirmation returns at
    // the top.
    Session().OkStartLevel = 1;
    EG_SaveLoad::SaveProgress();
    gm_.hud().showGameplay();
    gm_.hud().setFarClipByQuality();
    Click();
    gm_.hud().setMainCameraEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Task and race start

const LevelRules& LevelFlow::currentRules() const {
    return LevelRules::For(gm_.setup().mode(), gm_.setup().levelNumber());
}

void LevelFlow::checkCoinTask() {
    const GameManager& s = Session();
    // Progress counts only with time left and no failure card showing. Once set, the flag is not
    // cleared by later calls, so a task that is done stays done. markTaskDone() sets only this
    // object's flag, while here the session's copy is set as well.
    if (!gm_.hud().failureShowing() && gm_.clock().timeLeft() > 0 &&
        currentRules().TaskDone(s.ObjectCounter, s.CheckpostCounter)) {
        isCompletedTask = true;
        Session().isCompletedTask = true;
        vt::Log::Info("cOING tASK complete");
    }
    vt::Log::Info("Collecting Coins:        " + std::to_string(s.ObjectCounter));
}

void LevelFlow::startRace() {
    // The second opponent is preferred when it is showing, otherwise the first is tried; if
    // neither shows, the race starts without one.
    const vt::Ref<vt::GameObject>& opponent =
        IsShowing(gm_.OpponentBus2) ? gm_.OpponentBus2 : gm_.OpponentBus1;
    if (IsShowing(opponent)) {
        BusControls controls = BusControls::Of(opponent.get());
        controls.setEngineRunning(true);
        controls.setThrottleInput(1);
        // Only gear 0 is changed, so an opponent already in another gear keeps it.
        if (controls.gear() == 0) controls.setGear(2);
    }
    // The player's engine runs from the go signal on: the race has no engine button to press.
    gm_.setup().busControls().setEngineRunning(true);
    gm_.hud().setControlsShown(true);
}

// ---------------------------------------------------------------------------------------------
// Completion

int LevelFlow::coinsEarned() const {
    // This is a difference of balances, not a sum of payments: starting at 500 and standing at
    // 1300 gives 800, and spending during the level lowers it.
    return SaveData::Instance ? SaveData::Instance->TotalCash - coinsAtStart_ : 0;
}

// Both calls start their own coroutine, each waiting 3 s of real time, so the reward panel goes
// away at about the moment the completion card arrives.
void LevelFlow::completeLevel() {
    isLevelComplete = true;
    showRewardPanel();
    showCompletion();
}

void LevelFlow::showRewardPanel() {
    if (PassengerRemarks* remarks = gm_.setup().remarks()) remarks->HideCaption();
    gm_.hud().setMinimapShown(false);
    gm_.hud().setControlsShown(false);
    SetShown(gm_.GamePlayPanel, false);
    SetShown(gm_.RewardPanel, true);
    gm_.StartCoroutine(HideRewardPanel(), VT_OP(LevelFlow, HideRewardPanel));
}

vt::Task LevelFlow::HideRewardPanel() {
    // Real time is used so that a changed time scale cannot hold the panel on screen.
    co_await vt::WaitReal(kRewardPanelSeconds);
    SetShown(gm_.RewardPanel, false);
    gm_.hud().showFade(kRewardFadeSeconds);
}

void LevelFlow::showCompletion() {
    if (gm_.commercialBreak) gm_.commercialBreak->stopCommertialAd(false, false);
    gm_.StartCoroutine(CompletionSequence(), VT_OP(LevelFlow, CompletionSequence));
    SetShown(gm_.GameplayMusic, false);
    // The level counts as finished from now on, not from when the card appears 3 s later.
    Session().isLevelFinished = true;
    gm_.setup().setBusShown(false);
}

// The end cards stand over the scene: the camera keeps drawing the world behind them.
vt::Task LevelFlow::CompletionSequence() {
    co_await vt::WaitReal(kCompletionPanelDelay);
    gm_.hud().setMinimapShown(false);
    gm_.hud().setControlsShown(false);
    finishCompletion("CityLevel", false);
}

// Skips the reward panel and the wait, and differs from the delayed route in two arguments: the
// city event starts with "Level" instead of "CityLevel", and the arrival time may be shown.
void LevelFlow::completeAtOnce() {
    if (gm_.commercialBreak) gm_.commercialBreak->stopCommertialAd(false, false);
    gm_.hud().setMinimapShown(false);
    gm_.hud().setControlsShown(false);
    finishCompletion("Level", true);
}

// Completion steps 3 to 7; `cityEventPrefix` names the city mode's event.
void LevelFlow::finishCompletion(const std::string& cityEventPrefix, bool arrivalDisplay) {
    const int mode = gm_.setup().mode();
    const int level = gm_.setup().levelNumber();
    if (ModeOf(mode) == Mode::City) {
        gm_.hud().setActivePanel(false, false, false, true, false);
        const LevelRules& rules = currentRules();
        if (rules.completionBonus > 0) {
            Progress().AddCash(rules.completionBonus);
            if (arrivalDisplay && rules.arrivalBudget > 0) showArrivalTime(rules.arrivalBudget);
        }
        // The ads wait half a second in a coroutine, so the card and the unlock are not held up by
        // them.
        gm_.StartCoroutine(DelayedAdStep(), VT_OP(LevelFlow, DelayedAdStep));
    } else {
        gm_.StartCoroutine(DelayedAdStep(), VT_OP(LevelFlow, DelayedAdStep));
        gm_.hud().setActivePanel(false, false, false, true, false);
    }
    unlockNextLevel();
    SetShown(gm_.GameplayMusic, false);
    std::string prefix = ModeOf(mode) == Mode::City ? cityEventPrefix : ModeTable::EventPrefix(mode);
    // City level 3 on the delayed route logs "CityLevel3Completed"; a mode with an empty prefix
    // logs nothing.
    if (!prefix.empty()) LogBoth(prefix, prefix + std::to_string(level) + "Completed");
    EG_SaveLoad::SaveProgress();
    if (ReviewManagerHandler::instance) ReviewManagerHandler::instance->StartReview();
}

vt::Task LevelFlow::DelayedAdStep() {
    co_await vt::Wait(kAdDelay);
    ShowBannerAndInterstitial();
}

void LevelFlow::showArrivalTime(float budget) {
    SetShown(gm_.EarlyArrivalTimeObj, true);
    SetShown(gm_.TotalTimeObj, true);
    // With a budget of 120 and 45 seconds left, ArrivalTime is 75 seconds used and ArrivalTime1 is
    // 45 seconds left; the text shows the latter, "00:45".
    ArrivalTime = budget - gm_.clock().timeLeft();
    ArrivalTime1 = budget - ArrivalTime;
    if (gm_.ArrivalTimeText) gm_.ArrivalTimeText->setText(MinutesAndSeconds(ArrivalTime1));
}

void LevelFlow::showCompletionPanel() {
    gm_.hud().setActivePanel(false, false, false, true, false);
    ShowBannerAndInterstitial();
}

void LevelFlow::unlockNextLevel() {
    // A mode number without a Mode has no list to extend, so only the save below happens.
    if (const std::optional<Mode> mode = ModeOf(gm_.setup().mode())) {
        const int level = gm_.setup().levelNumber();
        std::vector<int>& unlocked = *Progress().UnlockedLevelsOf(*mode);
        // The search keeps a replay from adding a duplicate: finishing level 3 adds 4 only when it
        // is absent. Sorting afterwards keeps the list ascending.
        if (std::find(unlocked.begin(), unlocked.end(), level + 1) == unlocked.end()) {
            unlocked.push_back(level + 1);
            std::sort(unlocked.begin(), unlocked.end());
        }
        // The selection moves on even on a replay, so finishing level 2 again selects 3. On the
        // mode's last level it stays where it was.
        if (level != ModeTable::Get(*mode).levels) Progress().LastSelectedLevelOf(*mode) = level + 1;
    }
    EG_SaveLoad::SaveProgress();
}

void LevelFlow::showFinishCamera() {
    gm_.hud().setMinimapShown(false);
    // The camera in use is switched off before the finish camera is switched on further down.
    if (vt::Camera* camera = gm_.hud().activeCamera()) camera->gameObject().SetActive(false);
    Camera_Manager* rig = gm_.setup().cameraRig();
    if (!rig) return;
    SetShown(rig->confeti, true);
    if (rig->startcam)
        if (auto* intro = rig->startcam->GetComponent<StartingCamAnimationHandler>();
            intro && intro->finishCamera) {
            // It stays where it is when the bus is hidden for the completion card behind it.
            intro->finishCamera->transform().SetParent(nullptr, true);
            intro->finishCamera->SetActive(true);
        }
}

// ---------------------------------------------------------------------------------------------
// Failure

void LevelFlow::failLevel() {
    // Reached from the clock when the revive ring runs out or the player refuses. Everything that
    // moves or makes a sound is silenced first, then the card is opened and time is frozen.
    vt::Log::Trace("level fail");
    if (PassengerRemarks* remarks = gm_.setup().remarks()) remarks->HideCaption();
    if (gm_.commercialBreak) gm_.commercialBreak->stopCommertialAd(false, false);
    if (gm_.SoundsManager) gm_.SoundsManager->StopBgSound();
    gm_.setup().setBusShown(false);
    // Silences the whole listener; home() sets the volume back from the saved GameSounds.
    media::SetListenerVolume(0);
    gm_.hud().setMinimapShown(false);
    gm_.hud().setControlsShown(false);

    const int mode = gm_.setup().mode();
    std::string prefix = ModeTable::FailEventPrefix(mode);
    if (!prefix.empty()) LogBoth(prefix, prefix + std::to_string(gm_.setup().levelNumber()) + "Failed");
    if (ModeOf(mode) == Mode::Race) {
        SetShown(gm_.OpponentBus1, false);
        SetShown(gm_.OpponentBus2, false);
    }

    gm_.setup().busControls().setBusSounds(false);
    gm_.hud().setActivePanel(false, false, false, false, true);
    // The sliders only take over the saved settings, so they are set without running their change
    // handlers.
    if (gm_.AudioSliderFailPanel) gm_.AudioSliderFailPanel->SetValueWithoutNotify(Progress().GameVolume);
    if (gm_.SoundsSliderFailPanel) gm_.SoundsSliderFailPanel->SetValueWithoutNotify(Progress().GameSounds);
    // Time stands still behind the failure card until something sets the scale again, as restart()
    // does.
    vt::Time::setTimeScale(GameManagerU::ZeroTime);
    SetShown(gm_.GameplayMusic, false);
    ShowBannerAndInterstitial();
    Session().isLevelFinished = true;
    gm_.setup().setBusShown(false);
}

void LevelFlow::hideReviveOffer() {
    SetShown(gm_.TapToWatch, false);
}

void LevelFlow::hidePanelsForVideo() {
    gm_.hud().setActivePanel(false, false, false, false, false);
    vt::Time::setTimeScale(GameManagerU::ZeroTime);
}

void LevelFlow::showLoading() {
    gm_.hud().setActivePanel(false, false, false, false, false);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialMediation();
}

// ---------------------------------------------------------------------------------------------
// Leaving the level

void LevelFlow::loadSceneAsync(const std::string& name) {
    // Keeping the operation lets the object hold on to the running load; a second call replaces
    // the one held.
    ALLOperation = vt::SceneManager::LoadSceneAsync(name);
}

void LevelFlow::nextLevel() {
    if (gm_.newStrategyNextlevel) {
        vt::Log::Trace("mode" + std::to_string(gm_.setup().mode()));
        vt::Log::Trace(std::to_string(Progress().Mode1_LastSelectedLevel));
        HideReactBanner();
        // The same scene is loaded again with no level number passed; the selection was already
        // advanced by unlockNextLevel().
        loadSceneAsync(vt::SceneManager::GetActiveScene().name);
        return;
    }
    // The latch keeps repeated presses from starting a second menu load; the banner is hidden on
    // every press.
    if (!ClickNextBool) {
        ClickNextBool = true;
        Session().isLevelSelection = 1;
        loadSceneAsync("MainMenu");
    }
    HideReactBanner();
}

void LevelFlow::restart() {
    media::SetListenerPaused(false);
    // Levels with a story cut scene go back to the intro scene, so the story plays again; the
    // others reload the scene they are in.
    if (currentRules().storyCutScene)
        vt::SceneManager::LoadScene(kIntroSceneIndex);
    else
        vt::SceneManager::LoadScene(vt::SceneManager::GetActiveScene().buildIndex);
    Session().OkStartLevel = 0;
    // The failure card left the time scale at ZeroTime, and the restarted level needs it running.
    vt::Time::setTimeScale(1);
    HideReactBanner();
    Click();
}

void LevelFlow::home() {
    // Only the first press leaves the level and logs the event; later ones just make the click
    // below.
    if (!loadMenu) {
        loadMenu = true;
        gm_.setup().setBusShown(false);
        if (gm_.SoundsManager) gm_.SoundsManager->StopBgSound();
        media::SetListenerPaused(false);
        // failLevel() may have muted the listener, so the volume is restored before the menu
        // loads.
        media::SetListenerVolume(Progress().GameSounds);
        Session().isLevelSelection1 = 1;
        loadSceneAsync("MainMenu");
        if (AdsManager::Instance()) {
            HideReactBanner();
            LogBoth("Mode_", "Mode_" + std::to_string(gm_.setup().mode()) + "Levelno_" +
                                 std::to_string(Session().CurrentLevel) + "Home");
        }
    }
    Click();
}

} // namespace vantorra
