#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "game/gameplay/cash_offer.h"
#include "game/gameplay/driving_controls.h"
#include "game/gameplay/gameplay_hud.h"
#include "game/gameplay/level_clock.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/level_setup.h"
#include "game/gameplay/pause_menu.h"
#include "game/gameplay/refuel_offer.h"
#include "game/gameplay/revive_offer.h"
#include "game/gameplay/seat_controls.h"
#include "game/gameplay/skip_level_offer.h"
#include "game/gameplay/tutorial_guide.h"
#include "game/rules/fuel_tank.h"

#include <string>
#include <vector>

namespace vt {
class AudioSource;
class Button;
class Camera;
class Image;
class RectTransform;
class Slider;
class OnScreenPedal;
class Text;
} // namespace vt

namespace vantorra {

class CommercialBreak;
class SoundManager;
class TrafficComponent;

// The gameplay controller: one per gameplay scene. It keeps the fields the scene sets and the
// operations that controls and timed calls reach by name; the work is done by the parts it owns,
// which other components reach through it (hud(), controls(), flow() ...).
class GameManagerU : public vt::Component {
    VT_COMPONENT(GameManagerU)
public:
    static vt::Ref<GameManagerU> instance;
    // Tutorial step, 0 at each level start.
    static int count;
    // A refuel pop-up closed.
    static vt::Signal<> refilAction;
    // Open sky above the driver's-seat camera.
    static vt::Signal<bool> BridgeCheck;
    // The time scale that freezes the game; several components test for this exact value.
    static constexpr float ZeroTime = 0.000001f;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    GameplayHud& hud() { return hud_; }
    DrivingControls& controls() { return controls_; }
    SeatControls& seats() { return seats_; }
    LevelSetup& setup() { return setup_; }
    LevelClock& clock() { return clock_; }
    LevelFlow& flow() { return flow_; }
    TutorialGuide& tutorial() { return tutorial_; }
    PauseMenu& pause() { return pause_; }
    SkipLevelOffer& skipOffer() { return skipOffer_; }
    CashOffer& cashOffer() { return cashOffer_; }
    RefuelOffer& refuelOffer() { return refuelOffer_; }
    ReviveOffer& reviveOffer() { return reviveOffer_; }
    FuelTank& fuel() { return fuel_; }

    // --- Operations called by name: level set-up and loop ---
    void CoinTask();
    void StartCountDown();
    void SFX_GiftPick();
    void SFX_Refreshment();
    void SFX_WeatherInfo();
    void BusFare();
    void ShowMiniMapCanvas();
    void HideMiniMapCanvas();
    void BusOnOff();
    // The last two arguments have no effect.
    void SetActivePanel(bool isgamply, bool ispause, bool islevelDescription, bool islevelcomplete,
                        bool islevelfailed, bool isloading, bool iswatchvideo);
    void showGameplay();
    void ShowLevelDescription();
    void delay();
    void TimeScale(float value);
    void Show();
    void _Hide();
    void CameraMovment();
    void set_loading_text(vt::Text* tex, const std::string& st);
    void LoadLevelAsync(const std::string& LevelName);
    void AddClickSound();
    void PlayerRespawn();
    // The way out when a level cannot go on: back to the main menu.
    void ExceptionCaughtDoSomeAlternative();

    // --- Level completion and failure ---
    void CallRewardCoroutine();
    void showlevelComplete();
    void DoMoveFinishCam();
    void levelUnlockCheck();
    void LevelComp();
    void Completed();
    void showLevelFailed();
    void HideTapPanel();
    // The revive offer's refusal: the countdown ends and the level fails.
    void OnClickNoThanks();
    void watchVideo();
    void showLoading();
    void OnClickNext();
    void OnClickRestart();
    void OnClickHome();

    // --- In-level rewarded offers: skip the level ---
    void WatchVideoToSkipLvl(vt::GameObject* g);
    void WatchVideoToSkipLvlConcent();
    void GiveskipLevelhReward();
    void LoadingSkipLevelReward();
    void FailSkipLevelRewad();
    void MoveOnWatchVideoToUnlockLvl();

    // --- In-level rewarded offers: revive, coins, fuel ---
    void WatchVideoToRevive(vt::GameObject* g);
    void GiveReviveReward();
    void LoadingReviveReward();
    void FailReviveRewad();
    void WatchVideoToGiveCash(vt::GameObject* g);
    void WatchVideoToGiveCashConcent();
    void GiveCashReward();
    void LoadingCashReward();
    void FailCashRewad();
    void WatchVideoForRefill(vt::GameObject* g);
    void WatchVideoForRefillConcent();
    void GiveRefuelReward();
    void LoadingRefuleReward();
    void FailedRefulReward();

    // --- Fuel and filling stations ---
    void RefillOnCash();
    void CloseRefuelPopUp();
    void DisbleOnVideoCompleted();
    void DisAbleRefillSuccessPnl();
    void SetREfuelingBoolDefault();
    // Animates the coin total to the balance; changes no balance.
    void CrashDeduction();

    // --- Driving controls ---
    void ChangeController(int Index);
    void CheckControl();
    void updateControlChangeUI();
    void _SetupControls();
    void ButtonsControl(const std::string& btnName);
    void AnimateController();
    void _CruiseController();
    void _PaddleShifter(int num);
    void _TurnOffCruise();
    void StartEngin(float a);
    void EnableEnginBtn();
    void SFX_letsStart();
    void BusViper();
    void IsSeatAdjusting(bool b);
    void AdjustableSeats(int i);
    void ParkedBus();
    void SetGearValuetoReverse();
    void ResetBus();

    // --- Level start, tutorial, pause and notices ---
    void OnClickOK();
    void OnClickOKk();
    void ContinueTutorial();
    void ContinueTutorialHighway();
    void DisAbletutorial();
    void OnClickPause();
    void pausee();
    void OnClickResume();
    void Notify();
    void RateUsStars(int num);
    void OnClickRateUs();
    void EmailUs();

    // --- Scene fields ---
    bool test = false;
    int testGameMode = 1;
    int testBuses = 0;
    int testLevels = 0;
    vt::Ref<vt::GameObject> DummyQualityControl;
    std::vector<std::string> GameLevels; // template paths, one per level
    std::vector<vt::Ref<vt::GameObject>> _PlayerStartPosition;
    std::vector<vt::Ref<vt::GameObject>> _MissionTexts;
    vt::Ref<vt::GameObject> levelsdata;
    std::vector<vt::Ref<vt::GameObject>> AIBusPaths;
    vt::Ref<vt::GameObject> OpponentBus1;
    vt::Ref<vt::GameObject> OpponentBus2;
    // Race result banners, off-screen to the side until the race is decided, and the fireworks.
    vt::Ref<vt::RectTransform> youWon;
    vt::Ref<vt::RectTransform> youLos;
    vt::Ref<vt::AudioSource> FireworksSounds;
    // The race countdown's displays, which the intro flight shows in turn.
    std::vector<vt::Ref<vt::GameObject>> raceCountDowns;
    vt::Ref<vt::GameObject> checkpointBg;
    // The checkpoint counter's text, which each checkpoint passed rewrites.
    vt::Ref<vt::Text> CheckpointsCounter;
    // The scene's level time in seconds; the level clock starts from it (or from its table).
    float LevelTime = 0;
    vt::Ref<vt::Text> crntTime;
    vt::Ref<vt::GameObject> TimeBox; // the clock's box, hidden where no clock runs
    vt::Ref<vt::GameObject> TimerText;
    vt::Ref<vt::GameObject> timebombnotification;
    vt::Ref<vt::Text> TotalScore;
    vt::Ref<vt::GameObject> GamePlayPanel;
    vt::Ref<vt::GameObject> PausePanel;
    vt::Ref<vt::GameObject> levelDescriptionPanel;
    vt::Ref<vt::GameObject> levelCompletePanel;
    vt::Ref<vt::GameObject> levelFailedPanel;
    vt::Ref<vt::GameObject> UIGrp;
    vt::Ref<vt::GameObject> MinimaPCanvasCity;
    vt::Ref<vt::GameObject> TapToWatch;
    vt::Ref<vt::GameObject> ReviveNoThanksBtn;
    vt::Ref<vt::Image> TapToReviveImage;
    // Shown while the menu loads after a skipped level.
    vt::Ref<vt::GameObject> LoadingScreen;
    vt::Ref<TrafficComponent> trafficController;
    vt::Ref<CommercialBreak> commercialBreak;
    // The camera that renders the level at its start; the heads-up display follows the one in use.
    vt::Ref<vt::Camera> ActiveCamera;
    vt::Ref<vt::GameObject> MainCamera;
    vt::Ref<SoundManager> SoundsManager;
    vt::Ref<vt::GameObject> cameraMovmentPanel;
    vt::Ref<vt::GameObject> RewardPanel;
    vt::Ref<vt::GameObject> GameplayMusic;
    vt::Ref<vt::Slider> AudioSliderFailPanel;
    vt::Ref<vt::Slider> SoundsSliderFailPanel;

    std::vector<vt::Ref<vt::GameObject>> gameplayControlTargetImages;
    std::vector<vt::Ref<vt::GameObject>> pauseControlTargetImages;
    std::vector<vt::Ref<vt::GameObject>> FailControlTargetImages;
    vt::Ref<vt::RectTransform> controlHolder;
    vt::Ref<vt::OnScreenPedal> GasBtn;
    vt::Ref<vt::OnScreenPedal> BrakeBtn;
    vt::Ref<vt::OnScreenPedal> HandBrake;
    vt::Ref<vt::GameObject> AutoDriveBtn;
    vt::Ref<vt::GameObject> ManualDriveBtn;
    vt::Ref<vt::Button> CruseControlBtn;
    vt::Ref<vt::GameObject> CruiseTxt;
    vt::Ref<vt::GameObject> PaddleShiftObj;
    vt::Ref<vt::Text> currentBusSpeed;
    vt::Ref<vt::GameObject> engineBtn;
    vt::Ref<vt::GameObject> MapArrowPointer;
    vt::Ref<vt::Button> PauseBtn;
    vt::Ref<vt::GameObject> viperBtn;
    vt::Ref<vt::Button> RespawnBtn;
    vt::Ref<vt::Button> MycameraBtn;
    vt::Ref<vt::GameObject> watchVideoBtn;
    vt::Ref<vt::Image> fuelImage;
    vt::Ref<vt::GameObject> RefuelText;
    vt::Ref<vt::GameObject> RefillCashPanel;
    vt::Ref<vt::GameObject> RefillSuccessfulPnl;
    vt::Ref<vt::GameObject> RefuelCompleted;
    vt::Ref<vt::Text> NotEnoughCashText;
    vt::Ref<vt::GameObject> SpeedLimitText;
    vt::Ref<vt::GameObject> OverSpeedText;
    // The template of the burst shown where a hazard is hit.
    std::string boomPartical;

    vt::Ref<vt::GameObject> fadePanel;
    // The minimap's picture in the display, hidden while the dashboard screen shows the map.
    vt::Ref<vt::GameObject> minimapUI;
    // The hint shown for a few seconds when the orbit view comes up.
    vt::Ref<vt::GameObject> orbitCamImg;
    vt::Ref<vt::AudioSource> ExplosionSound;
    vt::Ref<vt::GameObject> UItoHide;
    vt::Ref<vt::GameObject> TutorialPanel;
    std::vector<vt::Ref<vt::GameObject>> TutorialObjects;
    vt::Ref<vt::Slider> AudioSlider;
    vt::Ref<vt::Slider> SoundsSlider;
    vt::Ref<vt::GameObject> BrakeFailedNotify;
    std::vector<vt::Ref<vt::GameObject>> StarfillImages;
    std::string StorePageAddress = "https://vantorra.example/store";
    std::string SupportMailAddress = "support@vantorra.example";
    // The layer of the bus interior's seats, which Show() and _Hide() add to and remove from the
    // main camera's view.
    int ChairLayer = 9;

    vt::Ref<vt::GameObject> IncompleteTaskPanel;
    // The fare-amount animation shown when a fare zone pays.
    vt::Ref<vt::GameObject> FareAmountObject;
    vt::Ref<vt::GameObject> EarlyArrivalTimeObj;
    vt::Ref<vt::GameObject> TotalTimeObj;
    vt::Ref<vt::Text> ArrivalTimeText;
    // The next-level button reloads the gameplay scene instead of returning to the menu.
    bool newStrategyNextlevel = false;

    // Pick-ups in the level: the amount just collected, the counters of cash items and coins, the
    // notice after a credit station paid, and the reward multiplier it opens.
    vt::Ref<vt::Text> CoinBonusText;
    vt::Ref<vt::Text> CashCountText;
    vt::Ref<vt::Text> coinsCountText;
    vt::Ref<vt::GameObject> pickableCredits;
    vt::Ref<vt::GameObject> rewardMultiplyer;

private:
    GameplayHud hud_{*this};
    DrivingControls controls_{*this};
    SeatControls seats_{*this};
    LevelSetup setup_{*this};
    LevelClock clock_{*this};
    LevelFlow flow_{*this};
    TutorialGuide tutorial_{*this};
    PauseMenu pause_{*this};
    SkipLevelOffer skipOffer_{*this};
    CashOffer cashOffer_{*this};
    RefuelOffer refuelOffer_{*this};
    ReviveOffer reviveOffer_{*this};
    FuelTank fuel_{*this};
};

} // namespace vantorra
