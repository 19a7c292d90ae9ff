/*
 * Runs the gameplay scene by joining its engine callbacks and its by-name calls to the parts the
 * controller owns. Awake and Start wake those parts, take the bus and place the level; FixedUpdate
 * then advances fuel, cruise control, steering and the level in physics steps, and LateUpdate
 * watches the fuel. Most operations are one-line forwards, so their behaviour is changed in the
 * part, while the registration at the end decides which names reach them and where arguments come
 * from. The parts are built with a reference to the controller and share its scene fields; other
 * components find it through the static instance.
 */
#include "game/gameplay/game_manager_u.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/vehicle/on_screen_pedal.h"
#include "game/ads/ads_manager.h"
#include "game/ads/commercial_break.h"
#include "game/audio/sound_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/media_adapters.h"
#include "game/route/objective_controller.h"
#include "game/traffic/traffic_component.h"

namespace vantorra {

vt::Ref<GameManagerU> GameManagerU::instance;
// Static, so the value outlives a scene; Start has to reset it or a restarted level would resume
// at the old tutorial step.
int GameManagerU::count = 0;
// Both signals belong to the class, so listeners can connect without holding a controller.
vt::Signal<> GameManagerU::refilAction;
vt::Signal<bool> GameManagerU::BridgeCheck;

// Each string is the key under which a scene stores the value, so it has to match the scene data
// letter for letter, odd spellings included. A new scene field needs a line here as well as its
// declaration; without one it keeps the header's default, as ChairLayer would keep 9.
void GameManagerU::Fields(vt::FieldVisitor& f) {
    f("test", test);
    f("testGameMode", testGameMode);
    f("testBuses", testBuses);
    f("testLevels", testLevels);
    f("DummyQualityControl", DummyQualityControl);
    f("GameLevels", GameLevels);
    f("_PlayerStartPosition", _PlayerStartPosition);
    f("_MissionTexts", _MissionTexts);
    f("levelsdata", levelsdata);
    f("AIBusPaths", AIBusPaths);
    f("OpponentBus1", OpponentBus1);
    f("OpponentBus2", OpponentBus2);
    f("youWon", youWon);
    f("youLos", youLos);
    f("FireworksSounds", FireworksSounds);
    f("raceCountDowns", raceCountDowns);
    f("checkpointBg", checkpointBg);
    f("CheckpointsCounter", CheckpointsCounter);
    f("LevelTime", LevelTime);
    f("crntTime", crntTime);
    f("TimeBox", TimeBox);
    f("TimerText", TimerText);
    f("timebombnotification", timebombnotification);
    f("TotalScore", TotalScore);
    f("GamePlayPanel", GamePlayPanel);
    f("PausePanel", PausePanel);
    f("levelDescriptionPanel", levelDescriptionPanel);
    f("levelCompletePanel", levelCompletePanel);
    f("levelFailedPanel", levelFailedPanel);
    f("UIGrp", UIGrp);
    f("MinimaPCanvasCity", MinimaPCanvasCity);
    f("TapToWatch", TapToWatch);
    f("ReviveNoThanksBtn", ReviveNoThanksBtn);
    f("TapToReviveImage", TapToReviveImage);
    f("LoadingScreen", LoadingScreen);
    f("trafficController", trafficController);
    f("commercialBreak", commercialBreak);
    f("ActiveCamera", ActiveCamera);
    f("MainCamera", MainCamera);
    f("SoundsManager", SoundsManager);
    f("cameraMovmentPanel", cameraMovmentPanel);
    f("RewardPanel", RewardPanel);
    f("GameplayMusic", GameplayMusic);
    f("AudioSliderFailPanel", AudioSliderFailPanel);
    f("SoundsSliderFailPanel", SoundsSliderFailPanel);
    f("gameplayControlTargetImages", gameplayControlTargetImages);
    f("pauseControlTargetImages", pauseControlTargetImages);
    f("FailControlTargetImages", FailControlTargetImages);
    f("controlHolder", controlHolder);
    f("GasBtn", GasBtn);
    f("BrakeBtn", BrakeBtn);
    f("HandBrake", HandBrake);
    f("AutoDriveBtn", AutoDriveBtn);
    f("ManualDriveBtn", ManualDriveBtn);
    f("CruseControlBtn", CruseControlBtn);
    f("CruiseTxt", CruiseTxt);
    f("PaddleShiftObj", PaddleShiftObj);
    f("currentBusSpeed", currentBusSpeed);
    f("engineBtn", engineBtn);
    f("MapArrowPointer", MapArrowPointer);
    f("PauseBtn", PauseBtn);
    f("viperBtn", viperBtn);
    f("RespawnBtn", RespawnBtn);
    f("MycameraBtn", MycameraBtn);
    f("watchVideoBtn", watchVideoBtn);
    f("fuelImage", fuelImage);
    f("RefuelText", RefuelText);
    f("RefillCashPanel", RefillCashPanel);
    f("RefillSuccessfulPnl", RefillSuccessfulPnl);
    f("RefuelCompleted", RefuelCompleted);
    f("NotEnoughCashText", NotEnoughCashText);
    f("SpeedLimitText", SpeedLimitText);
    f("OverSpeedText", OverSpeedText);
    f("boomPartical", boomPartical);
    f("fadePanel", fadePanel);
    f("minimapUI", minimapUI);
    f("orbitCamImg", orbitCamImg);
    f("ExplosionSound", ExplosionSound);
    f("UItoHide", UItoHide);
    f("TutorialPanel", TutorialPanel);
    f("TutorialObjects", TutorialObjects);
    f("AudioSlider", AudioSlider);
    f("SoundsSlider", SoundsSlider);
    f("BrakeFailedNotify", BrakeFailedNotify);
    f("StarfillImages", StarfillImages);
    f("StorePageAddress", StorePageAddress);
    f("SupportMailAddress", SupportMailAddress);
    f("ChairLayer", ChairLayer);
    f("IncompleteTaskPanel", IncompleteTaskPanel);
    f("FareAmountObject", FareAmountObject);
    f("EarlyArrivalTimeObj", EarlyArrivalTimeObj);
    f("TotalTimeObj", TotalTimeObj);
    f("ArrivalTimeText", ArrivalTimeText);
    f("newStrategyNextlevel", newStrategyNextlevel);
    f("CoinBonusText", CoinBonusText);
    f("CashCountText", CashCountText);
    f("coinsCountText", coinsCountText);
    f("pickableCredits", pickableCredits);
    f("rewardMultiplyer", rewardMultiplyer);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void GameManagerU::Awake() {
    // The first controller to wake keeps the place; a second one does not replace it, though it
    // still wakes its own parts below.
    if (!instance) instance = this;
    hud_.awake();
    clock_.awake();
    setup_.awake();
}

// Prepares the level in a fixed order: shared state and sound first, then the flow, the bus, the
// controls, the level's placement and the clock, and last the parts that go with the bus. Each
// later step may rely on what an earlier one fetched, so a new step belongs after whatever it
// reads.
void GameManagerU::Start() {
    count = 0;
    if (trafficController) trafficController->ClearTrafic();
    // Applies the player's stored sound level before the level's parts start.
    media::SetListenerVolume(Progress().GameSounds);
    flow_.start();
    // Comes before the controls start, because they apply the stored steering scheme to the bus.
    setup_.takeBusParts();
    controls_.start();
    setup_.placeLevel();
    clock_.start();
    // The ads manager can be absent, in which case the level starts without banners.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowBannerAd();
        ads->HideReactBanner();
    }
    seats_.takeFromRig();
    setup_.takeRespawner();
    fuel_.start();
}

// Runs once per physics step. Fuel, cruise control and key steering advance every time, whatever
// state the level is in; only the clock's level update waits for the flow's permission. Work that
// must stop with the level therefore belongs behind that condition, not beside it.
void GameManagerU::FixedUpdate() {
    // Passing the step's length makes consumption follow game time instead of the frame rate.
    fuel_.burn(vt::Time::fixedDeltaTime());
    controls_.holdCruise();
    controls_.steerByKeys(vt::Time::fixedDeltaTime());
    if (flow_.levelUpdateRuns()) clock_.levelUpdate();
}

void GameManagerU::LateUpdate() {
    // Burning happens in physics steps, of which a frame may hold none or several; the check on
    // the result is made here, once a frame.
    fuel_.watch();
}

void GameManagerU::OnDestroy() {
    // Only the registered controller clears the reference, so destroying a duplicate leaves the
    // working one reachable.
    if (instance.get() == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Level set-up and loop

void GameManagerU::CoinTask() {
    flow_.checkCoinTask();
}

void GameManagerU::StartCountDown() {
    // No counting happens here: the call goes straight to the start of the race.
    flow_.startRace();
}

void GameManagerU::SFX_GiftPick() {
    // A scene without a sound manager stays silent instead of failing; the two operations below do
    // the same.
    if (SoundsManager) SoundsManager->GiftPickSFX();
}

void GameManagerU::SFX_Refreshment() {
    if (SoundsManager) SoundsManager->Refreshment_SFX();
}

void GameManagerU::SFX_WeatherInfo() {
    if (SoundsManager) SoundsManager->Weather_SFX();
}

void GameManagerU::BusFare() {
    hud_.showFareAmount();
}

void GameManagerU::ShowMiniMapCanvas() {
    // Showing the minimap also brings the driving controls back, while HideMiniMapCanvas leaves
    // them alone. The two are therefore not exact opposites: hiding and then showing the map
    // reveals controls that were hidden for another reason.
    hud_.setMinimapShown(true);
    hud_.setControlsShown(true);
}

void GameManagerU::HideMiniMapCanvas() {
    hud_.setMinimapShown(false);
}

// Despite its name this switches the minimap, not the bus or its engine.
void GameManagerU::BusOnOff() {
    hud_.toggleMinimap();
}

// The five flags go on in the order panels are listed: gameplay, pause, description, complete,
// failed. The last two parameters are left unnamed because they are not read.
void GameManagerU::SetActivePanel(bool isgamply, bool ispause, bool islevelDescription, bool islevelcomplete,
                                  bool islevelfailed, bool, bool) {
    hud_.setActivePanel(isgamply, ispause, islevelDescription, islevelcomplete, islevelfailed);
}

void GameManagerU::showGameplay() {
    hud_.showGameplay();
}

void GameManagerU::ShowLevelDescription() {
    hud_.showLevelDescription();
}

// The level stays drawn behind the description: the player sees where the bus stands.
void GameManagerU::delay() {}

void GameManagerU::TimeScale(float value) {
    // To freeze the game pass ZeroTime, not 0: components compare the time scale with that exact
    // value and would not recognise 0 as a pause.
    vt::Time::setTimeScale(value);
}

// Show and _Hide concern only the seats of the bus interior, however general their names sound.
void GameManagerU::Show() {
    hud_.setChairsShown(true);
}

void GameManagerU::_Hide() {
    hud_.setChairsShown(false);
}

void GameManagerU::CameraMovment() {
    hud_.toggleCameraMovement();
    Click();
}

void GameManagerU::set_loading_text(vt::Text* tex, const std::string& st) {
    // A missing text is skipped, and so is one that is inactive or has an inactive parent; the
    // latter keeps its old words when it is shown again.
    if (tex && tex->gameObject().activeInHierarchy()) tex->setText(st);
}

void GameManagerU::LoadLevelAsync(const std::string& LevelName) {
    vt::SceneManager::LoadSceneAsync(LevelName);
}

void GameManagerU::AddClickSound() {
    Click();
}

void GameManagerU::PlayerRespawn() {
    controls_.respawn();
}

void GameManagerU::ExceptionCaughtDoSomeAlternative() {
    // The scene is chosen by index, so the main menu has to stay at index 1 in the scene list.
    // Unlike LoadLevelAsync, this does not use the asynchronous load.
    vt::SceneManager::LoadScene(1);
}

// ---------------------------------------------------------------------------------------------
// Level completion and failure

void GameManagerU::CallRewardCoroutine() {
    flow_.showRewardPanel();
}

// showlevelComplete, LevelComp and Completed lead to three different methods of the flow, so one
// cannot stand in for another when a scene calls them by name.
void GameManagerU::showlevelComplete() {
    flow_.showCompletion();
}

void GameManagerU::DoMoveFinishCam() {
    flow_.showFinishCamera();
}

void GameManagerU::levelUnlockCheck() {
    flow_.unlockNextLevel();
}

void GameManagerU::LevelComp() {
    flow_.completeAtOnce();
}

void GameManagerU::Completed() {
    flow_.showCompletionPanel();
}

void GameManagerU::showLevelFailed() {
    flow_.failLevel();
}

void GameManagerU::HideTapPanel() {
    flow_.hideReviveOffer();
}

void GameManagerU::OnClickNoThanks() {
    // The refusal goes to the clock and not to the revive offer, because the clock is what ends
    // the countdown and fails the level.
    clock_.declineRevive();
}

void GameManagerU::watchVideo() {
    flow_.hidePanelsForVideo();
}

void GameManagerU::showLoading() {
    flow_.showLoading();
}

void GameManagerU::OnClickNext() {
    flow_.nextLevel();
}

void GameManagerU::OnClickRestart() {
    flow_.restart();
}

void GameManagerU::OnClickHome() {
    flow_.home();
}

// ---------------------------------------------------------------------------------------------
// Skip-level offer

void GameManagerU::WatchVideoToSkipLvl(vt::GameObject* g) {
    skipOffer_.watch(g);
}

void GameManagerU::WatchVideoToSkipLvlConcent() {
    skipOffer_.consented();
}

void GameManagerU::GiveskipLevelhReward() {
    skipOffer_.grant();
}

void GameManagerU::LoadingSkipLevelReward() {
    skipOffer_.loading();
}

void GameManagerU::FailSkipLevelRewad() {
    skipOffer_.failed();
}

void GameManagerU::MoveOnWatchVideoToUnlockLvl() {
    skipOffer_.moveOnToNextLevel();
}

// ---------------------------------------------------------------------------------------------
// Revive, coin and fuel offers

void GameManagerU::WatchVideoToRevive(vt::GameObject* g) {
    reviveOffer_.watch(g);
}

void GameManagerU::GiveReviveReward() {
    reviveOffer_.grant();
}

void GameManagerU::LoadingReviveReward() {
    reviveOffer_.loading();
}

void GameManagerU::FailReviveRewad() {
    reviveOffer_.failed();
}

void GameManagerU::WatchVideoToGiveCash(vt::GameObject* g) {
    cashOffer_.watch(g);
}

void GameManagerU::WatchVideoToGiveCashConcent() {
    cashOffer_.consented();
}

void GameManagerU::GiveCashReward() {
    cashOffer_.grant();
}

void GameManagerU::LoadingCashReward() {
    cashOffer_.loading();
}

void GameManagerU::FailCashRewad() {
    cashOffer_.failed();
}

void GameManagerU::WatchVideoForRefill(vt::GameObject* g) {
    refuelOffer_.watch(g);
}

void GameManagerU::WatchVideoForRefillConcent() {
    refuelOffer_.consented();
}

void GameManagerU::GiveRefuelReward() {
    refuelOffer_.grant();
}

void GameManagerU::LoadingRefuleReward() {
    refuelOffer_.loading();
}

void GameManagerU::FailedRefulReward() {
    refuelOffer_.failed();
}

// ---------------------------------------------------------------------------------------------
// Driving controls

void GameManagerU::ChangeController(int Index) {
    controls_.changeController(Index);
}

void GameManagerU::CheckControl() {
    controls_.markSelectedScheme();
}

// Does exactly what CheckControl does; both names are registered, so a change to one usually has
// to be made to the other.
void GameManagerU::updateControlChangeUI() {
    controls_.markSelectedScheme();
}

void GameManagerU::_SetupControls() {
    controls_.cycleScheme();
}

void GameManagerU::ButtonsControl(const std::string& btnName) {
    controls_.chooserButton(btnName);
}

void GameManagerU::AnimateController() {
    controls_.slideChooser();
}

void GameManagerU::_CruiseController() {
    controls_.toggleCruise();
}

void GameManagerU::_PaddleShifter(int num) {
    controls_.paddle(num);
}

// Use this to end cruise control for certain: _CruiseController is a toggle and would switch it on
// if it were off.
void GameManagerU::_TurnOffCruise() {
    controls_.turnOffCruise();
}

// The argument is the delay that the driving controls apply to the engine start.
void GameManagerU::StartEngin(float a) {
    controls_.startEngine(a);
}

void GameManagerU::EnableEnginBtn() {
    controls_.showEngineButton();
}

void GameManagerU::SFX_letsStart() {
    controls_.beginDrive();
}

void GameManagerU::BusViper() {
    controls_.toggleWipers();
}

// Seat operations go to SeatControls, not to the driving controls like their neighbours.
void GameManagerU::IsSeatAdjusting(bool b) {
    seats_.setAdjusting(b);
}

void GameManagerU::AdjustableSeats(int i) {
    seats_.adjust(i);
}

void GameManagerU::ParkedBus() {
    controls_.parkBus();
}

void GameManagerU::SetGearValuetoReverse() {
    controls_.setGearToReverse();
}

void GameManagerU::ResetBus() {
    controls_.resetBus();
}

// ---------------------------------------------------------------------------------------------
// Level start confirmation, tutorial, pause and notices

// Confirming the level while the route preview flies skips the rest of the flight, whose end
// confirms the level in turn.
void GameManagerU::OnClickOK() {
    // With no objective controller, or once the preview has ended, the level is confirmed directly
    // below.
    if (Objective_Controller* preview = Objective_Controller::instance.get();
        preview && preview->previewRunning()) {
        preview->SkipPreview();
        // Leaving here keeps the level from being confirmed twice, since the end of the skipped
        // flight confirms it too.
        return;
    }
    flow_.confirmStart();
}

// Only brings up the gameplay display, as showGameplay does; it neither checks for a running
// preview nor confirms the start, so it cannot replace OnClickOK.
void GameManagerU::OnClickOKk() {
    hud_.showGameplay();
}

void GameManagerU::ContinueTutorial() {
    tutorial_.next();
}

void GameManagerU::ContinueTutorialHighway() {
    tutorial_.nextHighway();
}

void GameManagerU::DisAbletutorial() {
    tutorial_.end();
}

void GameManagerU::OnClickPause() {
    pause_.pause();
    Click();
}

// Unlike OnClickPause this plays no click and uses the pause that hides the gameplay display.
void GameManagerU::pausee() {
    pause_.pauseHidingGameplay();
}

void GameManagerU::OnClickResume() {
    pause_.resume();
}

// The name is general, but the brake failure notice is the only one it shows.
void GameManagerU::Notify() {
    hud_.showBrakeFailure();
}

void GameManagerU::RateUsStars(int num) {
    pause_.showRatingStars(num);
}

void GameManagerU::OnClickRateUs() {
    pause_.openStorePage();
}

void GameManagerU::EmailUs() {
    pause_.writeFeedbackMail();
}

// ---------------------------------------------------------------------------------------------

namespace {

// Describes the by-name call now being carried out, so it is meaningful only inside an operation.
// The lambdas below read it at once and pass the values on; keeping the reference for later would
// risk reading another call's data.
const vt::UICallContext& Call() {
    return vt::UI::CurrentCall();
}

} // namespace

// Ties each operation to the name that controls and timed calls use. The strings are the contract
// with the scenes: a method may be renamed freely if its string stays, but a changed string leaves
// its callers without a target. Methods without parameters are registered directly, while those
// with one need a lambda that takes it from the current call. SetActivePanel and set_loading_text
// are not registered, so they can be called from code only.
VT_REGISTER_COMPONENT(GameManagerU, [](vt::Operations<GameManagerU>& ops) {
    using G = GameManagerU;
    ops("CoinTask", &G::CoinTask);
    ops("StartCountDown", &G::StartCountDown);
    ops("SFX_GiftPick", &G::SFX_GiftPick);
    ops("SFX_Refreshment", &G::SFX_Refreshment);
    ops("SFX_WeatherInfo", &G::SFX_WeatherInfo);
    ops("BusFare", &G::BusFare);
    ops("Notify", &G::Notify);
    ops("_TurnOffCruise", &G::_TurnOffCruise);
    ops("OnClickOK", &G::OnClickOK);
    ops("OnClickOKk", &G::OnClickOKk);
    ops("PlayerRespawn", &G::PlayerRespawn);
    ops("ExceptionCaughtDoSomeAlternative", &G::ExceptionCaughtDoSomeAlternative);
    ops("ShowMiniMapCanvas", &G::ShowMiniMapCanvas);
    ops("HideMiniMapCanvas", &G::HideMiniMapCanvas);
    ops("BusOnOff", &G::BusOnOff);
    ops("showGameplay", &G::showGameplay);
    ops("ShowLevelDescription", &G::ShowLevelDescription);
    // The operation does nothing, but its entry lets calls by this name still find a target.
    ops("delay", &G::delay);
    ops("TimeScale", [](G& g) { g.TimeScale(Call().argumentFloat(1)); });
    ops("Show", &G::Show);
    ops("_Hide", &G::_Hide);
    ops("CameraMovment", &G::CameraMovment);
    ops("LoadLevelAsync", [](G& g) { g.LoadLevelAsync(Call().argument); });
    ops("AddClickSound", &G::AddClickSound);
    ops("CallRewardCoroutine", &G::CallRewardCoroutine);
    ops("showlevelComplete", &G::showlevelComplete);
    ops("DoMoveFinishCam", &G::DoMoveFinishCam);
    ops("levelUnlockCheck", &G::levelUnlockCheck);
    ops("LevelComp", &G::LevelComp);
    ops("Completed", &G::Completed);
    ops("showLevelFailed", &G::showLevelFailed);
    ops("HideTapPanel", &G::HideTapPanel);
    ops("OnClickNoThanks", &G::OnClickNoThanks);
    ops("watchVideo", &G::watchVideo);
    ops("showLoading", &G::showLoading);
    ops("OnClickNext", &G::OnClickNext);
    ops("OnClickRestart", &G::OnClickRestart);
    ops("OnClickHome", &G::OnClickHome);
    // An offer's argument is the sender, the object whose call this is, so the scene does not have
    // to name it.
    ops("WatchVideoToSkipLvl", [](G& g) { g.WatchVideoToSkipLvl(Call().sender); });
    ops("WatchVideoToSkipLvlConcent", &G::WatchVideoToSkipLvlConcent);
    ops("GiveskipLevelhReward", &G::GiveskipLevelhReward);
    ops("LoadingSkipLevelReward", &G::LoadingSkipLevelReward);
    ops("FailSkipLevelRewad", &G::FailSkipLevelRewad);
    ops("MoveOnWatchVideoToUnlockLvl", &G::MoveOnWatchVideoToUnlockLvl);
    ops("WatchVideoToRevive", [](G& g) { g.WatchVideoToRevive(Call().sender); });
    ops("GiveReviveReward", &G::GiveReviveReward);
    ops("LoadingReviveReward", &G::LoadingReviveReward);
    ops("FailReviveRewad", &G::FailReviveRewad);
    ops("WatchVideoToGiveCash", [](G& g) { g.WatchVideoToGiveCash(Call().sender); });
    ops("WatchVideoToGiveCashConcent", &G::WatchVideoToGiveCashConcent);
    ops("GiveCashReward", &G::GiveCashReward);
    ops("LoadingCashReward", &G::LoadingCashReward);
    ops("FailCashRewad", &G::FailCashRewad);
    ops("WatchVideoForRefill", [](G& g) { g.WatchVideoForRefill(Call().sender); });
    ops("WatchVideoForRefillConcent", &G::WatchVideoForRefillConcent);
    ops("GiveRefuelReward", &G::GiveRefuelReward);
    ops("LoadingRefuleReward", &G::LoadingRefuleReward);
    ops("FailedRefulReward", &G::FailedRefulReward);
    ops("RefillOnCash", &G::RefillOnCash);
    ops("CloseRefuelPopUp", &G::CloseRefuelPopUp);
    ops("DisbleOnVideoCompleted", &G::DisbleOnVideoCompleted);
    ops("DisAbleRefillSuccessPnl", &G::DisAbleRefillSuccessPnl);
    ops("SetREfuelingBoolDefault", &G::SetREfuelingBoolDefault);
    ops("CrashDeduction", &G::CrashDeduction);
    // The scene supplies the number as the call's argument: "2" selects scheme 2, tilt.
    ops("ChangeController", [](G& g) { g.ChangeController(Call().argumentInt()); });
    ops("CheckControl", &G::CheckControl);
    ops("updateControlChangeUI", &G::updateControlChangeUI);
    ops("_SetupControls", &G::_SetupControls);
    ops("ButtonsControl", [](G& g) { g.ButtonsControl(Call().argument); });
    ops("AnimateController", &G::AnimateController);
    ops("_CruiseController", &G::_CruiseController);
    ops("_PaddleShifter", [](G& g) { g._PaddleShifter(Call().argumentInt()); });
    ops("StartEngin", [](G& g) { g.StartEngin(Call().argumentFloat()); });
    ops("EnableEnginBtn", &G::EnableEnginBtn);
    ops("SFX_letsStart", &G::SFX_letsStart);
    ops("BusViper", &G::BusViper);
    ops("IsSeatAdjusting", [](G& g) { g.IsSeatAdjusting(Call().argumentBool()); });
    ops("AdjustableSeats", [](G& g) { g.AdjustableSeats(Call().argumentInt()); });
    ops("ParkedBus", &G::ParkedBus);
    ops("SetGearValuetoReverse", &G::SetGearValuetoReverse);
    ops("ResetBus", &G::ResetBus);
    ops("ContinueTutorial", &G::ContinueTutorial);
    ops("ContinueTutorialHighway", &G::ContinueTutorialHighway);
    ops("DisAbletutorial", &G::DisAbletutorial);
    ops("OnClickPause", &G::OnClickPause);
    ops("pausee", &G::pausee);
    ops("OnClickResume", &G::OnClickResume);
    ops("RateUsStars", [](G& g) { g.RateUsStars(Call().argumentInt()); });
    ops("OnClickRateUs", &G::OnClickRateUs);
    ops("EmailUs", &G::EmailUs);
})

} // namespace vantorra
