#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/cruise_control.h"

#include <memory>
#include <string>
#include <vector>

namespace vt {
class AsyncOperation;
class Button;
class Camera;
class Image;
class RectTransform;
class Slider;
class OnScreenPedal;
class Text;
} // namespace vt

namespace vantorra {

class Camera_Manager;
class CommercialBreak;
class PassengerRemarks;
class PassengerTrigger;
class Respawner;
class SoundManager;
class TrafficComponent;

// The gameplay controller: one per gameplay scene. It creates the player's bus, places the level's
// content, runs the level clock each physics step, and owns the heads-up display and the
// operations its controls call by name.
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

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // --- Level set-up and loop ---
    void CoinTask();
    void StartCountDown();
    void SFX_GiftPick();
    void SFX_Refreshment();
    void SFX_WeatherInfo();
    void BusFare();
    void ShowMiniMapCanvas();
    void HideMiniMapCanvas();
    void BusOnOff();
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

    // ===== Level completion and failure (game_manager_u_level_end.cpp) =====
    // Short reward panel before the completion panel.
    void CallRewardCoroutine();
    // Completion: the panel after 3 s of real time, unlock and advance, event, write.
    void showlevelComplete();
    void DoMoveFinishCam();
    // Unlocks the next level of the mode, advances its last-selected level and writes the record.
    void levelUnlockCheck();
    // Completion at once (a completion control of the level's user interface).
    void LevelComp();
    void Completed();
    void showLevelFailed();
    void HideTapPanel();
    void watchVideo();
    void showLoading();
    void OnClickNext();
    void OnClickRestart();
    void OnClickHome();
    void levelEndFields(vt::FieldVisitor& f);
    static void levelEndOperations(vt::Operations<GameManagerU>& ops);

    vt::Ref<vt::GameObject> IncompleteTaskPanel;
    // The fare-amount animation shown when a fare zone pays.
    vt::Ref<vt::GameObject> FareAmountObject;
    vt::Ref<vt::GameObject> EarlyArrivalTimeObj;
    vt::Ref<vt::GameObject> TotalTimeObj;
    vt::Ref<vt::Text> ArrivalTimeText;
    // The next-level button reloads the gameplay scene instead of returning to the menu.
    bool newStrategyNextlevel = false;
    float ArrivalTime = 0;  // run-time: seconds used on city level 16
    float ArrivalTime1 = 0; // run-time: seconds left on city level 16
    bool LevelFailBool = false;
    bool loadMenu = false;
    bool ClickNextBool = false;
    std::shared_ptr<vt::AsyncOperation> ALLOperation;
    // ===== end of level completion and failure =====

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

    // The level number of the running mode (1-based); 0 for a mode outside 1 to 4.
    int CurrentLevelNumber() const;
    const CruiseControl& cruise() const { return cruise_; }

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
    vt::Ref<vt::GameObject> checkpointBg;
    float LevelTime = 0;
    vt::Ref<vt::Text> crntTime;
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
    vt::Ref<TrafficComponent> trafficController;
    vt::Ref<CommercialBreak> commercialBreak;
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

    vt::Ref<vt::GameObject> fadePanel;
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

    // --- Run-time state ---
    vt::Ref<vt::GameObject> playerNew;
    int ActiveBusIndex = 0;
    vt::Ref<Camera_Manager> camera_Manager;
    vt::Ref<PassengerTrigger> _passengerTrigger;
    BusControls _BusController;
    vt::Ref<Respawner> respawn;
    vt::Ref<PassengerRemarks> passengerRemarks;
    int _currentModeSelected = 0;
    int LevelNumMode1 = 0, LevelNumMode2 = 0, LevelNumMode3 = 0, LevelNumMode4 = 0;
    bool b = true;
    bool IsFailed = true;
    bool ReviveCoRoutineBool = false;
    bool isNotifActive = false;
    bool is3rdMode = true;
    bool isCompletedTask = false;
    bool isLevelComplete = false;
    bool isGamePlay = false, isPause = false, isLevelDescription = false;
    vt::Ref<vt::GameObject> AIBUSTransform;
    vt::Ref<vt::GameObject> driverseats;
    vt::Ref<vt::GameObject> driverseats2;
    float difference = 0;
    float ZeroTime = 0.000001f;
    bool vipe = false;
    bool direction = true;
    bool isSeatAdjusting = false;
    bool RaceBool = false;
    float fuelEmptySpee = 1;
    bool Refuel = true, refillBool = true, RefuelMsgBool = true;

private:
    void createBus(const std::string& templatePath);
    void logLevelStart();
    void resetSessionForLevel();
    void placeLevelContent();
    void applyLevelSpecials();
    void setUpRace(int raceLevel);
    void levelUpdate();
    void runCityClock(int cityLevel);
    void holdAutoDrive();
    void offerRevive();
    void holdCruise();
    void setFarClipByQuality();
    void switchCruiseOff();
    void showTutorialHints(const std::vector<int>& indices, bool shown);
    void switchMinimapSmall();
    void showPause();
    void click();
    vt::Task ReviveCoroutine();
    vt::Task ShowForSeconds(vt::Ref<vt::GameObject> object, float seconds, bool realTime);
    vt::Task MoveControlHolder(glm::vec2 target);
    vt::Task SeatMotion(int action, glm::vec3 from, glm::vec3 to, glm::quat rotFrom, glm::quat rotTo,
                        bool turnDummy, glm::quat dummyFrom, float duration, bool move, bool repeats);
    vt::Task StartSequence();
    vt::Task ShowTotalAfterFare();
    vt::Task DropMomentum();

    CruiseControl cruise_;
    std::vector<vt::Connection> connections_;
};

} // namespace vantorra
