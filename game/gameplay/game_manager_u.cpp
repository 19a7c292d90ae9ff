#include "game/gameplay/game_manager_u.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/services/device_info.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/vehicle/on_screen_pedal.h"
#include "game/ads/ads_manager.h"
#include "game/ads/commercial_break.h"
#include "game/audio/click_sound.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/control_scheme.h"
#include "game/gameplay/feedback_mail.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_plan.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/level_timer.h"
#include "game/gameplay/media_adapters.h"
#include "game/gameplay/respawner.h"
#include "game/gameplay/seat_adjustment.h"
#include "game/gameplay/tutorial_steps.h"
#include "game/passengers/passenger_remarks.h"
#include "game/passengers/passenger_trigger.h"
#include "game/traffic/traffic_component.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace vantorra {

vt::Ref<GameManagerU> GameManagerU::instance;
int GameManagerU::count = 0;
vt::Signal<> GameManagerU::refilAction;
vt::Signal<bool> GameManagerU::BridgeCheck;

namespace {

constexpr float kCoveredFarClip = 0.5f;

SaveData& Progress() {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    return *SaveData::Instance;
}

GameManager& Session() {
    return GameManager::Instance();
}

void SetShown(const vt::Ref<vt::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool IsShowing(const vt::Ref<vt::GameObject>& object) {
    return object && object->activeSelf();
}

template <class T> T* At(const std::vector<vt::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

vt::Button* ButtonIn(const vt::Ref<vt::GameObject>& object) {
    return object ? object->GetComponentInChildren<vt::Button>(true) : nullptr;
}

void SetPedal(const vt::Ref<vt::OnScreenPedal>& pedal, bool pressed) {
    if (pedal) pedal->setPressed(pressed);
}

bool PedalPressed(const vt::Ref<vt::OnScreenPedal>& pedal) {
    return pedal && pedal->pressed();
}

void SetInteractable(vt::Selectable* control, bool on) {
    if (control) control->setInteractable(on);
}

// The touch control of a pedal, on the pedal's object.
vt::Selectable* ControlOf(const vt::Ref<vt::OnScreenPedal>& pedal) {
    return pedal ? pedal->GetComponent<vt::Selectable>() : nullptr;
}

void LogBoth(const std::string& title, const std::string& name) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->LogEvent(name);
        ads->LogAttributionEvent(title, name);
    }
}

} // namespace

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
    f("checkpointBg", checkpointBg);
    f("LevelTime", LevelTime);
    f("crntTime", crntTime);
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
    f("fadePanel", fadePanel);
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
    levelEndFields(f);
}

// ---------------------------------------------------------------------------------------------
// Creation and start

void GameManagerU::Awake() {
    if (!instance) instance = this;
    std::string busTemplate;
    if (test) {
        _currentModeSelected = testGameMode;
        SaveData::Instance = std::make_shared<SaveData>();
        busTemplate = "player/" + std::to_string(testBuses) + "Bus";
        ActiveBusIndex = testBuses;
        SetShown(DummyQualityControl, true);
        LevelNumMode1 = LevelNumMode2 = LevelNumMode3 = LevelNumMode4 = testLevels;
    } else {
        _currentModeSelected = Session().CurrentModeSelected;
        int n = vt::Preferences::GetInt(PreferenceKeys::SelectedPlayer);
        busTemplate = "player/" + std::to_string(n) + "Bus";
        ActiveBusIndex = n;
        const SaveData& progress = Progress();
        LevelNumMode1 = progress.Mode1_LastSelectedLevel;
        LevelNumMode2 = progress.Mode2_LastSelectedLevel;
        LevelNumMode3 = progress.Mode3_LastSelectedLevel;
        LevelNumMode4 = progress.Mode4_LastSelectedLevel;
        Session().CurrentLevel = progress.Mode1_LastSelectedLevel;
    }
    createBus(busTemplate);
    Session().StartTimer = false;
    Session().MapFullView = false;
    logLevelStart();
}

void GameManagerU::createBus(const std::string& templatePath) {
    const vt::Template* source = vt::Resources::LoadTemplate(templatePath);
    if (!source) {
        vt::Log::Error("GameManagerU: no bus template \"" + templatePath +
                       "\"; the level runs without a bus");
        return;
    }
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    if (vt::GameObject* start = At(_PlayerStartPosition, testLevels)) {
        position = start->transform().position();
        rotation = start->transform().rotation();
    } else {
        vt::Log::Error("GameManagerU: _PlayerStartPosition has no entry " + std::to_string(testLevels));
    }
    playerNew = vt::GameObject::Instantiate(*source, position, rotation);
    if (!playerNew) return;
    camera_Manager = playerNew->GetComponentInChildren<Camera_Manager>(true);
}

void GameManagerU::logLevelStart() {
    std::string prefix = LevelPlan::EventPrefix(_currentModeSelected);
    if (prefix.empty()) return;
    LogBoth(prefix, prefix + std::to_string(CurrentLevelNumber()) + "Starts");
}

int GameManagerU::CurrentLevelNumber() const {
    switch (_currentModeSelected) {
    case LevelPlan::kCity:
        return LevelNumMode1;
    case LevelPlan::kHighway:
        return LevelNumMode2;
    case LevelPlan::kRace:
        return LevelNumMode3;
    case LevelPlan::kOffRoad:
        return LevelNumMode4;
    default:
        return 0;
    }
}

void GameManagerU::Start() {
    count = 0;
    if (trafficController) trafficController->ClearTrafic();
    media::SetListenerVolume(Progress().GameSounds);
    resetSessionForLevel();

    if (levelDescriptionPanel && _currentModeSelected != LevelPlan::kRace) {
        is3rdMode = false;
        ShowLevelDescription();
    } else {
        showGameplay();
        SetShown(MinimaPCanvasCity, false);
        SetShown(UIGrp, false);
        is3rdMode = true;
    }

    SetShown(playerNew, true);
    if (playerNew) _passengerTrigger = playerNew->GetComponentInChildren<PassengerTrigger>(true);
    _BusController = BusControls::Of(playerNew.get());
    if (GasBtn) GasBtn->holdPressedWhile = [] { return GameManager::Instance().isCruise; };
    passengerRemarks = GetComponent<PassengerRemarks>();

    ChangeController(Progress().ControlSelected);
    CheckControl();

    placeLevelContent();
    applyLevelSpecials();
    LevelTime = LevelRules::For(Mode::City, LevelNumMode1).TimeLimitOr(LevelTime);

    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowBannerAd();
        ads->HideReactBanner();
    }
    if (camera_Manager) {
        driverseats = camera_Manager->DriverSeat;
        driverseats2 = camera_Manager->dummyrotation;
        difference = camera_Manager->difference;
    }
    if (playerNew) respawn = playerNew->GetComponentInChildren<Respawner>(true);
}

void GameManagerU::resetSessionForLevel() {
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
    SetShown(MinimaPCanvasCity, false);
    SetShown(UIGrp, false);
    vt::Preferences::SetInt(PreferenceKeys::lateArrival, 0);
    if (TotalScore) TotalScore->setText(std::to_string(Progress().TotalCash));
}

void GameManagerU::placeLevelContent() {
    int level = CurrentLevelNumber();
    auto slot = LevelPlan::SlotFor(_currentModeSelected, level, ActiveBusIndex);
    if (!slot) return;

    if (slot->contentIndex < 0 || slot->contentIndex >= static_cast<int>(GameLevels.size())) {
        vt::Log::Error("GameManagerU: GameLevels has no entry " + std::to_string(slot->contentIndex));
    } else if (const vt::Template* content =
                   vt::Resources::LoadTemplate(GameLevels[static_cast<std::size_t>(slot->contentIndex)])) {
        if (vt::GameObject* placed = vt::GameObject::Instantiate(*content, levelsdata.get()))
            placed->transform().setLocalPosition({0, 0, 0});
    }

    if (vt::GameObject* start = At(_PlayerStartPosition, slot->startIndex)) {
        if (playerNew)
            playerNew->transform().setPositionAndRotation(start->transform().position(),
                                                          start->transform().rotation());
    } else {
        vt::Log::Error("GameManagerU: _PlayerStartPosition has no entry " + std::to_string(slot->startIndex));
    }
    if (slot->missionTextIndex >= 0) {
        if (vt::GameObject* text = At(_MissionTexts, slot->missionTextIndex))
            text->SetActive(true);
        else
            vt::Log::Error("GameManagerU: _MissionTexts has no entry " +
                           std::to_string(slot->missionTextIndex));
    }
    _BusController.setTopSpeed(slot->topSpeed);
}

void GameManagerU::applyLevelSpecials() {
    if (_currentModeSelected == LevelPlan::kCity) {
        if (LevelNumMode1 == 18) SetShown(checkpointBg, true);
        if (LevelNumMode1 == 12) {
            SetShown(ManualDriveBtn, true);
            SetInteractable(CruseControlBtn.get(), false);
        }
    } else if (_currentModeSelected == LevelPlan::kRace) {
        setUpRace(LevelNumMode3);
    }
}

void GameManagerU::setUpRace(int raceLevel) {
    if (vt::GameObject* path = At(AIBusPaths, raceLevel - 1))
        path->SetActive(true);
    else
        vt::Log::Error("GameManagerU: AIBusPaths has no entry " + std::to_string(raceLevel - 1));
    if (Level::instance) AIBUSTransform = Level::instance->aiStartPoint;

    const vt::Ref<vt::GameObject>& opponent = ActiveBusIndex != 0 ? OpponentBus1 : OpponentBus2;
    if (!opponent) return;
    opponent->SetActive(true);
    if (AIBUSTransform)
        opponent->transform().setPositionAndRotation(AIBUSTransform->transform().position(),
                                                     AIBUSTransform->transform().rotation());
    BusControls controls = BusControls::Of(opponent.get());
    float speed = LevelPlan::OpponentSpeed(ActiveBusIndex);
    controls.setAIDriver(true);
    if (vt::GameObject* path = At(AIBusPaths, raceLevel - 1)) controls.setAIPath(*path);
    controls.setMaxSpeed(speed);
    controls.setTopSpeed(speed);
}

// ---------------------------------------------------------------------------------------------
// Each physics step

void GameManagerU::FixedUpdate() {
    // Fuel is burned here once the fuel rules exist (while the bus object is active).
    if (cruise_.isOn()) holdCruise();
    if (b) levelUpdate();
}

void GameManagerU::holdCruise() {
    _BusController.setMaxSpeed(cruise_.currentCarSpeed());
    _BusController.setEngineRPM(cruise_.engineRPM());
    SetPedal(GasBtn, true);
}

void GameManagerU::levelUpdate() {
    if (crntTime) crntTime->setText(LevelTimer::Format(LevelTime));
    if (_currentModeSelected == LevelPlan::kCity) runCityClock(LevelNumMode1);
    GameManager& s = Session();
    if (s.ExtraTime) {
        s.ExtraTime = false;
        StopCoroutine("ReviveCoroutine");
        IsFailed = true;
        ReviveCoRoutineBool = false;
        LevelTime += 60;
    }
}

void GameManagerU::runCityClock(int cityLevel) {
    const GameManager& s = Session();
    TimerStep step = LevelTimer::Advance(LevelTime, isNotifActive,
                                         {LevelRules::For(Mode::City, cityLevel).clock, s.TimeBomb,
                                          s.StartTimer, s.OkStartLevel, vt::Time::deltaTime()});
    LevelTime = step.levelTime;
    if (step.showTimerText) SetShown(TimerText, true);
    if (step.firstBombNotice) {
        isNotifActive = true;
        StartCoroutine(ShowForSeconds(timebombnotification, 3.5f, false));
    }
    if (cityLevel == 12 && s.AutoMode) holdAutoDrive();
    if (LevelRules::For(Mode::City, cityLevel).timeUp && LevelTime <= 0 && !IsShowing(levelCompletePanel) &&
        IsFailed)
        offerRevive();
}

void GameManagerU::holdAutoDrive() {
    bool brake = PedalPressed(BrakeBtn);
    if (!_BusController.engineRunning() && _BusController.engineStarting() && !brake &&
        !PedalPressed(HandBrake)) {
        SetPedal(GasBtn, true);
        _BusController.setSpeed(70);
    }
    if (brake) {
        SetPedal(GasBtn, false);
        _BusController.setSpeed(0);
    } else {
        SetPedal(GasBtn, true);
    }
}

void GameManagerU::offerRevive() {
    IsFailed = false;
    SetShown(TapToWatch, true);
    SetShown(MinimaPCanvasCity, false);
    SetShown(UIGrp, false);
    SetShown(ReviveNoThanksBtn, false);
    if (!ReviveCoRoutineBool) {
        ReviveCoRoutineBool = true;
        StartCoroutine(ReviveCoroutine(), "ReviveCoroutine");
    }
}

vt::Task GameManagerU::ReviveCoroutine() {
    while (TapToReviveImage && TapToReviveImage->fillAmount() > 0) {
        co_await vt::Wait(0.03);
        TapToReviveImage->setFillAmount(TapToReviveImage->fillAmount() - vt::Time::deltaTime() * 0.17f);
        if (TapToReviveImage->fillAmount() <= 0.244f) SetShown(ReviveNoThanksBtn, true);
    }
    SetShown(TapToWatch, false);
    if (_currentModeSelected == LevelPlan::kCity && LevelNumMode1 == 20 && playerNew &&
        playerNew->transform().childCount() > 0)
        playerNew->transform().GetChild(0)->gameObject().SetActive(true);
    co_await vt::Wait(0.2);
    showLevelFailed();
}

vt::Task GameManagerU::ShowForSeconds(vt::Ref<vt::GameObject> object, float seconds, bool realTime) {
    SetShown(object, true);
    if (realTime)
        co_await vt::WaitReal(seconds);
    else
        co_await vt::Wait(seconds);
    SetShown(object, false);
}

// ---------------------------------------------------------------------------------------------
// Level operations called by other components and controls

void GameManagerU::CoinTask() {
    const GameManager& s = Session();
    if (!IsShowing(levelFailedPanel) && LevelTime > 0 && (s.ObjectCounter >= 50 || s.CheckpostCounter > 4)) {
        isCompletedTask = true;
        Session().isCompletedTask = true;
        vt::Log::Info("cOING tASK complete");
    }
    vt::Log::Info("Collecting Coins:        " + std::to_string(s.ObjectCounter));
}

void GameManagerU::StartCountDown() {
    const vt::Ref<vt::GameObject>& opponent = IsShowing(OpponentBus2) ? OpponentBus2 : OpponentBus1;
    if (IsShowing(opponent)) {
        BusControls controls = BusControls::Of(opponent.get());
        controls.setEngineRunning(true);
        controls.setThrottleInput(1);
        if (controls.gear() == 0) controls.setGear(2);
    }
    SetShown(UIGrp, true);
}

void GameManagerU::SFX_GiftPick() {
    if (SoundsManager) SoundsManager->GiftPickSFX();
}

void GameManagerU::SFX_Refreshment() {
    if (SoundsManager) SoundsManager->Refreshment_SFX();
}

void GameManagerU::SFX_WeatherInfo() {
    if (SoundsManager) SoundsManager->Weather_SFX();
}

void GameManagerU::BusFare() {
    SetShown(FareAmountObject, true);
    StartCoroutine(ShowTotalAfterFare(), "BusFare");
}

// The total follows the fare animation, also while the game is paused.
vt::Task GameManagerU::ShowTotalAfterFare() {
    co_await vt::WaitReal(1.22);
    if (TotalScore) TotalScore->setText(std::to_string(Progress().TotalCash));
    SetShown(FareAmountObject, false); // its animation has played
}

void GameManagerU::ShowMiniMapCanvas() {
    SetShown(MinimaPCanvasCity, true);
    SetShown(UIGrp, true);
}

void GameManagerU::HideMiniMapCanvas() {
    SetShown(MinimaPCanvasCity, false);
}

void GameManagerU::BusOnOff() {
    SetShown(MinimaPCanvasCity, !IsShowing(MinimaPCanvasCity));
}

void GameManagerU::SetActivePanel(bool isgamply, bool ispause, bool islevelDescription, bool islevelcomplete,
                                  bool islevelfailed, bool, bool) {
    SetShown(GamePlayPanel, isgamply);
    SetShown(PausePanel, ispause);
    SetShown(levelDescriptionPanel, islevelDescription);
    SetShown(levelCompletePanel, islevelcomplete);
    SetShown(levelFailedPanel, islevelfailed);
    isGamePlay = isgamply;
    isPause = ispause;
    isLevelDescription = islevelDescription;
}

void GameManagerU::showGameplay() {
    SetActivePanel(true, false, false, false, false, false, false);
    SetShown(UIGrp, true);
    if (TotalScore) TotalScore->setText(std::to_string(Progress().TotalCash));
    vt::Time::setTimeScale(1);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
}

void GameManagerU::ShowLevelDescription() {
    Invoke("delay", 0.1f);
    SetActivePanel(false, false, true, false, false, false, false);
    vt::Time::setTimeScale(1);
}

void GameManagerU::delay() {
    if (ActiveCamera) ActiveCamera->farClipPlane = kCoveredFarClip;
}

void GameManagerU::TimeScale(float value) {
    vt::Time::setTimeScale(value);
}

void GameManagerU::Show() {
    if (auto* camera = MainCamera ? MainCamera->GetComponent<vt::Camera>() : nullptr)
        camera->cullingMask |= 1 << ChairLayer;
}

void GameManagerU::_Hide() {
    if (auto* camera = MainCamera ? MainCamera->GetComponent<vt::Camera>() : nullptr)
        camera->cullingMask &= ~(1 << ChairLayer);
}

void GameManagerU::CameraMovment() {
    if (!IsShowing(cameraMovmentPanel)) {
        SetShown(cameraMovmentPanel, true);
        if (SoundsManager) SetShown(SoundsManager->RadioPanel, false);
    } else {
        SetShown(cameraMovmentPanel, false);
    }
    click();
}

void GameManagerU::set_loading_text(vt::Text* tex, const std::string& st) {
    if (tex && tex->gameObject().activeInHierarchy()) tex->setText(st);
}

void GameManagerU::LoadLevelAsync(const std::string& LevelName) {
    vt::SceneManager::LoadSceneAsync(LevelName);
}

void GameManagerU::AddClickSound() {
    click();
}

void GameManagerU::click() {
    if (ClickSound::instance) ClickSound::instance->Click();
}

void GameManagerU::PlayerRespawn() {
    if (trafficController) trafficController->ClearTrafic();
    StopCoroutine("DropMomentum");
    StartCoroutine(DropMomentum(), "DropMomentum");
    if (respawn) respawn->ResetBus();
    click();
}

vt::Task GameManagerU::DropMomentum() {
    _BusController.setKinematic(true);
    co_await vt::WaitReal(0.5);
    _BusController.setKinematic(false);
}

void GameManagerU::setFarClipByQuality() {
    if (!ActiveCamera || !QualitySettingScript::instance) return;
    if (auto far = QualitySettingScript::FarClipDistance(QualitySettingScript::instance->QualityLevel))
        ActiveCamera->farClipPlane = *far;
}

// ---------------------------------------------------------------------------------------------
// Driving controls

void GameManagerU::ChangeController(int Index) {
    for (int i = 0; i < 3; ++i) {
        for (const auto* list : {&pauseControlTargetImages, &FailControlTargetImages}) {
            vt::GameObject* entry = At(*list, i);
            if (entry && entry->transform().childCount() > 0)
                entry->transform().GetChild(0)->gameObject().SetActive(i == Index);
        }
    }
    Progress().ControlSelected = Index;
    EG_SaveLoad::SaveProgress();
    if (auto input = ControlScheme::InputFor(Index)) {
        _BusController.setTilt(input->tilt);
        _BusController.setSteeringWheel(input->steeringWheel);
    }
}

void GameManagerU::CheckControl() {
    updateControlChangeUI();
}

void GameManagerU::updateControlChangeUI() {
    for (const auto& marker : gameplayControlTargetImages)
        SetShown(marker, false);
    if (vt::GameObject* selected = At(gameplayControlTargetImages, Progress().ControlSelected))
        selected->SetActive(true);
}

void GameManagerU::_SetupControls() {
    Progress().ControlSelected = ControlScheme::Next(Progress().ControlSelected);
    updateControlChangeUI();
    ChangeController(Progress().ControlSelected);
    click();
}

void GameManagerU::ButtonsControl(const std::string& btnName) {
    vt::GameObject* chooser = controlHolder ? controlHolder->gameObject().parent() : nullptr;
    auto toggleChooser = [chooser] {
        media::SetAnimatorBool(chooser, "onOff", !media::GetAnimatorBool(chooser, "onOff"));
    };
    GameManager& s = Session();
    if (btnName == "control") {
        toggleChooser();
    } else if (btnName == "steer" || btnName == "button" || btnName == "tilt") {
        _BusController.setSteeringWheel(btnName == "steer");
        _BusController.setTilt(btnName == "tilt");
        toggleChooser();
    } else if (btnName == "auto") {
        s.AutoMode = s.AutoSelected = true;
        SetShown(AutoDriveBtn, true);
        SetShown(ManualDriveBtn, false);
        _BusController.setTopSpeed(70);
    } else if (btnName == "manual") {
        s.AutoMode = s.AutoSelected = false;
        SetPedal(GasBtn, false);
        _BusController.setTopSpeed(120);
        _BusController.setSpeed(0);
        RaceBool = false;
        SetShown(AutoDriveBtn, false);
        SetShown(ManualDriveBtn, true);
    }
}

void GameManagerU::AnimateController() {
    StopCoroutine("AnimateController");
    StartCoroutine(MoveControlHolder(direction ? glm::vec2(1.1f, 0.9f) : glm::vec2(99.8f, 0.9f)),
                   "AnimateController");
    direction = !direction;
}

vt::Task GameManagerU::MoveControlHolder(glm::vec2 target) {
    if (!controlHolder) co_return;
    constexpr float kSeconds = 0.3f;
    glm::vec2 from = controlHolder->anchoredPosition();
    for (float t = 0; t < kSeconds;) {
        co_await vt::NextFrame();
        t += vt::Time::deltaTime();
        if (!controlHolder) co_return;
        controlHolder->setAnchoredPosition(glm::mix(from, target, std::min(t / kSeconds, 1.0f)));
    }
}

void GameManagerU::_CruiseController() {
    float v = _BusController.speed();
    switch (cruise_.Toggle(v, _BusController.maxSpeed(), _BusController.engineRPM())) {
    case CruiseControl::Press::TooSlow:
        StartCoroutine(ShowForSeconds(CruiseTxt, 1.5f, false), "CruiseTxt");
        break;
    case CruiseControl::Press::SwitchedOn:
        SetInteractable(ControlOf(GasBtn), false);
        Session().isCruise = true;
        if (currentBusSpeed) currentBusSpeed->setText(CruiseControl::Format(v));
        SetShown(PaddleShiftObj, true);
        _BusController.setTopSpeed(cruise_.currentCarSpeed());
        break;
    case CruiseControl::Press::SwitchedOff:
        switchCruiseOff();
        break;
    }
    click();
}

void GameManagerU::switchCruiseOff() {
    cruise_.TurnOff();
    SetShown(PaddleShiftObj, false);
    _BusController.setTopSpeed(cruise_.tempMaxSpeed());
    _BusController.setEngineRPM(cruise_.tempEngineRPM());
    SetInteractable(ControlOf(GasBtn), true);
    SetPedal(GasBtn, false);
    Session().isCruise = false;
}

void GameManagerU::_PaddleShifter(int num) {
    if (cruise_.Paddle(num)) {
        Session().isCruise = true;
        if (currentBusSpeed) currentBusSpeed->setText(CruiseControl::Format(cruise_.currentCarSpeed()));
    }
    if (cruise_.isOn()) {
        vt::Log::Info("is cruise on");
        _BusController.setTopSpeed(cruise_.currentCarSpeed());
    }
    click();
}

void GameManagerU::_TurnOffCruise() {
    if (!cruise_.isOn()) return;
    switchCruiseOff();
    vt::Log::Info("is cruise false" + std::to_string(cruise_.tempMaxSpeed()));
}

void GameManagerU::StartEngin(float a) {
    SetShown(MapArrowPointer, false);
    SetInteractable(ButtonIn(engineBtn), false);
    _BusController.StartEngine();
    Invoke("DisAbletutorial", a);
    Invoke("SFX_letsStart", a);
    click();
}

void GameManagerU::EnableEnginBtn() {
    SetShown(engineBtn, true);
}

void GameManagerU::SFX_letsStart() {
    // The pressed engine button has done its work; resume tells by it whether the drive began.
    SetShown(engineBtn, false);
    if (PauseBtn) PauseBtn->gameObject().SetActive(true);
    Session().StartGamePlay = true;
    // The countdown of city levels 15 and 16 runs from the moment the drive begins.
    Session().StartTimer = true;
    if (commercialBreak) commercialBreak->StartCommercialBreak();
    StartCoroutine(StartSequence(), "StartSequence");
}

vt::Task GameManagerU::StartSequence() {
    co_await vt::Wait(1.5);
    if (SoundsManager) SoundsManager->RouteStart_SFX();
    co_await vt::Wait(1.5);
    if (SoundsManager) SoundsManager->_SetupRadio(0);
}

void GameManagerU::BusViper() {
    vipe = !vipe;
    if (camera_Manager) camera_Manager->BusViper(vipe);
    media::SetAnimatorBool(viperBtn.get(), "on", vipe);
    SetInteractable(ButtonIn(viperBtn), false);
    click();
}

void GameManagerU::IsSeatAdjusting(bool adjusting) {
    isSeatAdjusting = adjusting;
}

void GameManagerU::AdjustableSeats(int i) {
    if (isSeatAdjusting && driverseats && camera_Manager) {
        vt::Transform& seat = driverseats->transform();
        SeatPose pose{seat.localPosition(), seat.localRotation(),
                      driverseats2 ? driverseats2->transform().localRotation() : glm::quat(1, 0, 0, 0)};
        const Camera_Manager& rig = *camera_Manager;
        SeatLimits limits{rig.ymin, rig.ymax, rig.zmin, rig.zmax, rig.xRotateMin, rig.xRotateMax};
        SeatPlan plan =
            SeatAdjustment::Plan(i, pose, rig.DefaultPosition, limits, difference, ActiveBusIndex);
        if (plan.motion != SeatPlan::Motion::None) {
            for (const auto& [key, value] : plan.stored)
                vt::Preferences::SetFloat(key, value);
            glm::quat dummyFrom = pose.dummyRotation;
            if (plan.motion == SeatPlan::Motion::Turn && !plan.turnDummyWithSeat && driverseats2)
                driverseats2->transform().setLocalRotation(plan.dummyRotation);
            StopCoroutine("SeatMotion");
            StartCoroutine(SeatMotion(i, pose.seatPosition, plan.targetPosition, pose.seatRotation,
                                      plan.targetRotation, plan.turnDummyWithSeat, dummyFrom, plan.duration,
                                      plan.motion == SeatPlan::Motion::Move, plan.repeats),
                           "SeatMotion");
        }
    }
    click();
}

vt::Task GameManagerU::SeatMotion(int action, glm::vec3 from, glm::vec3 to, glm::quat rotFrom,
                                  glm::quat rotTo, bool turnDummy, glm::quat dummyFrom, float duration,
                                  bool move, bool repeats) {
    for (float t = 0; t < duration;) {
        co_await vt::NextFrame();
        t += vt::Time::deltaTime();
        if (!driverseats) co_return;
        float k = std::min(t / duration, 1.0f);
        vt::Transform& seat = driverseats->transform();
        if (move) {
            seat.setLocalPosition(glm::mix(from, to, k));
        } else {
            seat.setLocalRotation(glm::slerp(rotFrom, rotTo, k));
            if (turnDummy && driverseats2)
                driverseats2->transform().setLocalRotation(glm::slerp(dummyFrom, rotTo, k));
        }
    }
    if (repeats) AdjustableSeats(action);
}

void GameManagerU::ParkedBus() {
    SetInteractable(RespawnBtn.get(), false);
    SetInteractable(PauseBtn.get(), false);
    SetInteractable(MycameraBtn.get(), false);
    SetInteractable(ButtonIn(watchVideoBtn), false);
    if (SoundsManager) {
        if (Session().isPickupPoint) {
            SoundsManager->Pickup_SFX();
            SoundsManager->ExtraSoundTimer = 28;
        } else {
            SoundsManager->Drop_SFX();
        }
    }
    Session().ExtraInstructions = false;
    if (SoundsManager) SoundsManager->DoorOpen_SFX();
}

void GameManagerU::SetGearValuetoReverse() {
    vt::Preferences::SetInt(PreferenceKeys::gearValue, 1);
}

void GameManagerU::ResetBus() {
    _BusController.Reset();
}

// ---------------------------------------------------------------------------------------------
// Level start confirmation, tutorial, pause and notices

void GameManagerU::OnClickOK() {
    SetShown(fadePanel, true);
    SaveData& progress = Progress();
    if (test || progress.isShowTutorial) Invoke("EnableEnginBtn", 0.1f);
    if (progress.isShowTutorial) {
        SetShown(UItoHide, false);
        SetShown(MinimaPCanvasCity, false);
    } else {
        SetShown(engineBtn, false);
        SetShown(MinimaPCanvasCity, true);
        progress.isShowTutorial = true;
        if (!test) {
            SetShown(TutorialPanel, true);
            if (vt::GameObject* first = At(TutorialObjects, 0)) first->SetActive(true);
        }
    }
    Session().OkStartLevel = 1;
    EG_SaveLoad::SaveProgress();
    showGameplay();
    setFarClipByQuality();
    click();
    if (auto* camera = MainCamera ? MainCamera->GetComponent<vt::Camera>() : nullptr)
        camera->setEnabled(true);
}

void GameManagerU::OnClickOKk() {
    showGameplay();
}

void GameManagerU::showTutorialHints(const std::vector<int>& indices, bool shown) {
    for (int index : indices)
        if (vt::GameObject* hint = At(TutorialObjects, index)) hint->SetActive(shown);
}

void GameManagerU::switchMinimapSmall() {
    media::SetMinimapFullScreen(MinimaPCanvasCity.get(), false);
    Session().MapFullView = false;
}

namespace {

void ApplyTutorialStep(GameManagerU& c, const TutorialStep& step) {
    for (int index : step.hidden)
        if (vt::GameObject* hint = At(c.TutorialObjects, index)) hint->SetActive(false);
    for (int index : step.shown)
        if (vt::GameObject* hint = At(c.TutorialObjects, index)) hint->SetActive(true);
    if (step.showArrow) SetShown(c.MapArrowPointer, true);
    if (step.hideArrow) SetShown(c.MapArrowPointer, false);
    if (step.showEngineButton) SetShown(c.engineBtn, true);
    if (step.showMinimapAndControls) {
        SetShown(c.MinimaPCanvasCity, true);
        SetShown(c.UIGrp, true);
    }
    if (step.lockPanel) SetInteractable(ButtonIn(c.TutorialPanel), false);
}

} // namespace

void GameManagerU::ContinueTutorial() {
    vt::Log::Error("tutorial");
    ++count;
    if (auto step = TutorialSteps::For(count, false)) ApplyTutorialStep(*this, *step);
    click();
}

void GameManagerU::ContinueTutorialHighway() {
    vt::Log::Error("highway tutorial");
    ++count;
    if (auto step = TutorialSteps::For(count, true)) {
        ApplyTutorialStep(*this, *step);
        if (step->smallMinimap) switchMinimapSmall();
    }
}

void GameManagerU::DisAbletutorial() {
    if (IsShowing(TutorialPanel)) {
        SetShown(TutorialPanel, false);
        showTutorialHints({6, 7}, false);
    }
    SetShown(MinimaPCanvasCity, true);
    SetShown(UIGrp, true);
    switchMinimapSmall();
    SetShown(UItoHide, true);
}

void GameManagerU::showPause() {
    SetShown(MinimaPCanvasCity, false);
    media::SetListenerVolume(0);
    media::SetListenerPaused(true);
    _BusController.setBusSounds(false);
    if (commercialBreak) commercialBreak->completeResetOnPause();
    SetShown(UIGrp, false);

    SetActivePanel(false, true, false, false, false, false, false);
    if (AudioSlider) AudioSlider->SetValueWithoutNotify(Progress().GameVolume);
    if (SoundsSlider) SoundsSlider->SetValueWithoutNotify(Progress().GameSounds);

    if (ActiveCamera) ActiveCamera->farClipPlane = kCoveredFarClip;
    vt::Time::setTimeScale(ZeroTime);
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowReactBanner();
        ads->ShowInterstitialMediation();
    }
    SetShown(GameplayMusic, false);
    LogBoth("Pause", "Mode_" + std::to_string(_currentModeSelected) + "Levelno_" +
                         std::to_string(Session().CurrentLevel) + "Pause");
    click();
}

void GameManagerU::OnClickPause() {
    showPause();
    click();
}

void GameManagerU::pausee() {
    showPause();
    SetShown(GamePlayPanel, false);
    vt::Time::setTimeScale(0.001f);
}

void GameManagerU::OnClickResume() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
    media::SetListenerPaused(false);
    if (commercialBreak) commercialBreak->stopCommertialAd(true, false);
    media::SetListenerVolume(Progress().GameSounds);
    _BusController.setBusSounds(true);
    if (!IsShowing(engineBtn)) {
        SetShown(MinimaPCanvasCity, true);
        SetShown(UIGrp, true);
    }
    showGameplay();
    SetShown(GameplayMusic, true);
    click();
    setFarClipByQuality();
    updateControlChangeUI();
}

void GameManagerU::Notify() {
    StartCoroutine(ShowForSeconds(BrakeFailedNotify, 4, true), "Notify");
}

void GameManagerU::RateUsStars(int num) {
    for (int i = 0; i < static_cast<int>(StarfillImages.size()); ++i)
        SetShown(StarfillImages[static_cast<std::size_t>(i)], num >= i);
}

void GameManagerU::OnClickRateUs() {
    vt::UrlOpener::Open(StorePageAddress);
    click();
}

void GameManagerU::EmailUs() {
    vt::UrlOpener::Open(FeedbackMailLink(SupportMailAddress, vt::DeviceInfo::DeviceModel(),
                                         vt::DeviceInfo::OperatingSystem()));
}

void GameManagerU::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------

namespace {

const vt::UICallContext& Call() {
    return vt::UI::CurrentCall();
}

} // namespace

VT_REGISTER_COMPONENT(GameManagerU, [](vt::Operations<GameManagerU>& ops) {
    using G = GameManagerU;
    G::levelEndOperations(ops);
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
    ops("ShowMiniMapCanvas", &G::ShowMiniMapCanvas);
    ops("HideMiniMapCanvas", &G::HideMiniMapCanvas);
    ops("BusOnOff", &G::BusOnOff);
    ops("showGameplay", &G::showGameplay);
    ops("ShowLevelDescription", &G::ShowLevelDescription);
    ops("delay", &G::delay);
    ops("TimeScale", [](G& g) { g.TimeScale(Call().argumentFloat(1)); });
    ops("Show", &G::Show);
    ops("_Hide", &G::_Hide);
    ops("CameraMovment", &G::CameraMovment);
    ops("LoadLevelAsync", [](G& g) { g.LoadLevelAsync(Call().argument); });
    ops("AddClickSound", &G::AddClickSound);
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
