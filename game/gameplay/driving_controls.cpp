/*
 * Carries out what the driving display's buttons and keys ask for: steering scheme, cruise, auto
 * drive, engine start, wipers, stops and respawn. Handlers reach the bus through the BusControls
 * of gm_.setup(), keep the widgets in step with it, and leave flags such as isCruise and AutoMode
 * in the session for other code. The hold methods and steerByKeys renew pedal, speed or steering
 * values at each call instead of reacting to a press. Coroutines and delayed calls run on gm_
 * under operation names, by which a running one can be stopped before it is started anew.
 */
#include "game/gameplay/driving_controls.h"

#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/platform/input_actions.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vehicle/on_screen_pedal.h"
#include "game/ads/commercial_break.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/bus_pedal.h"
#include "game/gameplay/control_scheme.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/key_steering.h"
#include "game/gameplay/media_adapters.h"
#include "game/gameplay/respawner.h"
#include "game/traffic/traffic_component.h"

#include <algorithm>

namespace vantorra {

namespace {

constexpr float kAutoDriveSpeed = 70;
constexpr float kManualTopSpeed = 120;
constexpr float kCruiseTooSlowSeconds = 1.5f;
constexpr double kRouteStartDelay = 1.5;
constexpr double kRadioDelay = 1.5;
constexpr double kRespawnKinematicSeconds = 0.5;
constexpr float kChooserSlideSeconds = 0.3f;

// Together with PedalPressed this spares callers a test for a missing pedal, which ignores writes
// and reads as not pressed.
void SetPedal(const vt::Ref<vt::OnScreenPedal>& pedal, bool pressed) {
    if (pedal) pedal->setPressed(pressed);
}

bool PedalPressed(const vt::Ref<vt::OnScreenPedal>& pedal) {
    return pedal && pedal->pressed();
}

// The touch control of a pedal, on the pedal's object.
vt::Selectable* ControlOf(const vt::Ref<vt::OnScreenPedal>& pedal) {
    return pedal ? pedal->GetComponent<vt::Selectable>() : nullptr;
}

} // namespace

void DrivingControls::start() {
    // The pedal gets a condition, not a value, so isCruise is read afresh whenever the pedal
    // evaluates it.
    if (gm_.GasBtn) gm_.GasBtn->holdPressedWhile = [] { return GameManager::Instance().isCruise; };
    // Applying the stored scheme goes through the same path as a player's choice, so it also saves
    // the progress.
    changeController(Progress().ControlSelected);
    markSelectedScheme();
}

void DrivingControls::holdCruise() {
    if (!cruise_.isOn()) return;
    BusControls& bus = gm_.setup().busControls();
    // The bus's maximum speed can move while it drives, so the held speed is written again at each
    // call, with the engine speed recorded at switch-on.
    bus.setMaxSpeed(cruise_.currentCarSpeed());
    bus.setEngineRPM(cruise_.engineRPM());
    SetPedal(gm_.GasBtn, true);
}

void DrivingControls::holdAutoDrive() {
    BusControls& bus = gm_.setup().busControls();
    bool brake = PedalPressed(gm_.BrakeBtn);
    // True only between the start of the engine and its running, so the jump to 70 stops once the
    // engine runs; after that only the gas pedal is held.
    if (!bus.engineRunning() && bus.engineStarting() && !brake && !PedalPressed(gm_.HandBrake)) {
        SetPedal(gm_.GasBtn, true);
        bus.setSpeed(kAutoDriveSpeed);
    }
    // The brake outranks auto drive: it lets go of the gas and sets the speed to 0 at each call
    // while pressed. Once it is released, the next call presses the gas again.
    if (brake) {
        SetPedal(gm_.GasBtn, false);
        bus.setSpeed(0);
    } else {
        SetPedal(gm_.GasBtn, true);
    }
}

void DrivingControls::steerByKeys(float dt) {
    BusControls& bus = gm_.setup().busControls();
    if (!bus.playerControlled()) {
        keySteer_ = 0; // the AI driver steers; the keys start from centre when it lets go
        return;
    }
    // Opposite inputs cancel: 1 and 1 give 0, while left alone at 1 gives -1.
    const float held = vt::InputActions::Value("SteerRight") - vt::InputActions::Value("SteerLeft");
    // The previous result goes back in as the starting point, so keySteer_ must survive between
    // calls for the steering to build up gradually.
    keySteer_ = KeySteering::Step(keySteer_, held, bus.speed(), dt);
    bus.setSteerInput(keySteer_);
}

// ---------------------------------------------------------------------------------------------
// Steering scheme and chooser

void DrivingControls::changeController(int scheme) {
    // Entry i of both the pause and the fail list stands for scheme i. Only its first child is
    // switched, as the selection mark, and entries without children are skipped.
    for (int i = 0; i < ControlScheme::kCount; ++i) {
        for (const auto* list : {&gm_.pauseControlTargetImages, &gm_.FailControlTargetImages}) {
            vt::GameObject* entry = At(*list, i);
            if (entry && entry->transform().childCount() > 0)
                entry->transform().GetChild(0)->gameObject().SetActive(i == scheme);
        }
    }
    Progress().ControlSelected = scheme;
    EG_SaveLoad::SaveProgress();
    // For an unknown scheme the bus keeps the tilt and wheel flags it has.
    if (auto input = ControlScheme::InputFor(scheme)) {
        BusControls& bus = gm_.setup().busControls();
        bus.setTilt(input->tilt);
        bus.setSteeringWheel(input->steeringWheel);
    }
}

void DrivingControls::markSelectedScheme() {
    // Hiding all markers first leaves at most one showing, and none if the stored scheme has no
    // entry.
    for (const auto& marker : gm_.gameplayControlTargetImages)
        SetShown(marker, false);
    if (vt::GameObject* selected = At(gm_.gameplayControlTargetImages, Progress().ControlSelected))
        selected->SetActive(true);
}

void DrivingControls::cycleScheme() {
    // The stored scheme must advance first, because markSelectedScheme takes no argument and reads
    // it from the progress record.
    Progress().ControlSelected = ControlScheme::Next(Progress().ControlSelected);
    markSelectedScheme();
    changeController(Progress().ControlSelected);
    Click();
}

void DrivingControls::chooserButton(const std::string& name) {
    // The animator flag belongs to the holder's parent, while the holder itself is switched active
    // and inactive to match.
    vt::GameObject* chooser = gm_.controlHolder ? gm_.controlHolder->gameObject().parent() : nullptr;
    // The chooser's list is shown while "onOff" is set: it opens only when asked and closes again.
    auto toggleChooser = [this, chooser] {
        const bool open = !media::GetAnimatorBool(chooser, "onOff");
        media::SetAnimatorBool(chooser, "onOff", open);
        if (gm_.controlHolder) gm_.controlHolder->gameObject().SetActive(open);
    };
    BusControls& bus = gm_.setup().busControls();
    GameManager& s = Session();
    if (name == "control") {
        toggleChooser();
    } else if (name == "steer" || name == "button" || name == "tilt") {
        // Both flags are written for each of the three names, so "button" clears both and leaves
        // steering to the left and right buttons.
        bus.setSteeringWheel(name == "steer");
        bus.setTilt(name == "tilt");
        toggleChooser();
    } else if (name == "auto") {
        s.AutoMode = s.AutoSelected = true;
        SetShown(gm_.AutoDriveBtn, true);
        SetShown(gm_.ManualDriveBtn, false);
        bus.setTopSpeed(kAutoDriveSpeed);
    } else if (name == "manual") {
        s.AutoMode = s.AutoSelected = false;
        // Lets go of the gas that holdAutoDrive kept pressed; otherwise the bus would pull away
        // again after its speed is set to 0.
        SetPedal(gm_.GasBtn, false);
        // Manual driving gets the bus's own top speed in the level back.
        const float levelTop = gm_.setup().busTopSpeed();
        // Without a positive level top speed the limit falls back to 120.
        bus.setTopSpeed(levelTop > 0 ? levelTop : kManualTopSpeed);
        bus.setSpeed(0);
        RaceBool = false;
        SetShown(gm_.AutoDriveBtn, false);
        SetShown(gm_.ManualDriveBtn, true);
    }
}

void DrivingControls::slideChooser() {
    // Stopping a slide still under way keeps two coroutines from moving the holder at the same
    // time. The direction is flipped only after the target is chosen, so presses alternate between
    // the two positions.
    gm_.StopCoroutine(VT_OP(GameManagerU, AnimateController));
    gm_.StartCoroutine(MoveControlHolder(direction_ ? glm::vec2(1.1f, 0.9f) : glm::vec2(99.8f, 0.9f)),
                       VT_OP(GameManagerU, AnimateController));
    direction_ = !direction_;
}

// The target is taken by value because the coroutine outlives the caller's temporary. Motion
// starts from the holder's present position, so a slide that replaces another carries on from
// where that one stopped.
vt::Task DrivingControls::MoveControlHolder(glm::vec2 target) {
    vt::Ref<vt::RectTransform> holder = gm_.controlHolder;
    if (!holder) co_return;
    glm::vec2 from = holder->anchoredPosition();
    for (float t = 0; t < kChooserSlideSeconds;) {
        co_await vt::NextFrame();
        t += vt::Time::deltaTime();
        // The holder may have gone during the wait, so it is tested again after each frame.
        if (!holder) co_return;
        // The cap makes the last step land exactly on the target: at 0.31 of 0.3 seconds the
        // factor is 1, not 1.03.
        holder->setAnchoredPosition(glm::mix(from, target, std::min(t / kChooserSlideSeconds, 1.0f)));
    }
}

// ---------------------------------------------------------------------------------------------
// Cruise control

void DrivingControls::toggleCruise() {
    BusControls& bus = gm_.setup().busControls();
    float v = bus.speed();
    // The maximum and engine speed are read here, before any case changes the bus, since they are
    // what switchCruiseOff later puts back.
    switch (cruise_.Toggle(v, bus.maxSpeed(), bus.engineRPM())) {
    case CruiseControl::Press::TooSlow:
        gm_.hud().flash(gm_.CruiseTxt, kCruiseTooSlowSeconds, false, "CruiseTxt");
        break;
    case CruiseControl::Press::SwitchedOn:
        // Only the touch control is locked; the pedal itself must stay usable because holdCruise
        // presses it.
        SetInteractable(ControlOf(gm_.GasBtn), false);
        Session().isCruise = true;
        if (gm_.currentBusSpeed) gm_.currentBusSpeed->setText(CruiseControl::Format(v));
        SetShown(gm_.PaddleShiftObj, true);
        bus.setTopSpeed(cruise_.currentCarSpeed());
        break;
    case CruiseControl::Press::SwitchedOff:
        switchCruiseOff();
        break;
    }
    Click();
}

// Shared by the cruise button and turnOffCruise. Toggle has already cleared the state in the first
// case, so TurnOff matters for the second.
void DrivingControls::switchCruiseOff() {
    BusControls& bus = gm_.setup().busControls();
    cruise_.TurnOff();
    SetShown(gm_.PaddleShiftObj, false);
    // The maximum speed recorded at switch-on becomes the top speed: a bus cruising at 60 after a
    // maximum of 100 gets 100 back.
    bus.setTopSpeed(cruise_.tempMaxSpeed());
    bus.setEngineRPM(cruise_.tempEngineRPM());
    SetInteractable(ControlOf(gm_.GasBtn), true);
    // holdCruise left the gas pressed, and no finger is there to lift it.
    SetPedal(gm_.GasBtn, false);
    Session().isCruise = false;
}

void DrivingControls::paddle(int step) {
    if (cruise_.Paddle(step)) {
        Session().isCruise = true;
        if (gm_.currentBusSpeed)
            gm_.currentBusSpeed->setText(CruiseControl::Format(cruise_.currentCarSpeed()));
    }
    // A paddle step reaches the bus only while cruise is on; holdCruise then carries the new speed
    // on to the maximum speed.
    if (cruise_.isOn()) {
        vt::Log::Info("is cruise on");
        gm_.setup().busControls().setTopSpeed(cruise_.currentCarSpeed());
    }
    Click();
}

void DrivingControls::turnOffCruise() {
    // Needed because switchCruiseOff writes the recorded speeds back, and these are 0 until cruise
    // is first switched on.
    if (!cruise_.isOn()) return;
    switchCruiseOff();
    vt::Log::Info("is cruise false" + NumberText(cruise_.tempMaxSpeed()));
}

// ---------------------------------------------------------------------------------------------
// Engine start

void DrivingControls::startEngine(float delay) {
    SetShown(gm_.MapArrowPointer, false);
    // Locking the button keeps further presses out while the engine starts. The two follow-up
    // calls are queued with the same delay.
    SetInteractable(ButtonIn(gm_.engineBtn), false);
    gm_.setup().busControls().StartEngine();
    gm_.Invoke(VT_OP(GameManagerU, DisAbletutorial), delay);
    gm_.Invoke(VT_OP(GameManagerU, SFX_letsStart), delay);
    Click();
}

void DrivingControls::showEngineButton() {
    SetShown(gm_.engineBtn, true);
}

void DrivingControls::hideEngineButton() {
    SetShown(gm_.engineBtn, false);
}

bool DrivingControls::engineButtonShowing() const {
    return IsShowing(gm_.engineBtn);
}

void DrivingControls::showPauseButton() {
    if (gm_.PauseBtn) gm_.PauseBtn->gameObject().SetActive(true);
}

void DrivingControls::beginDrive() {
    // The pressed engine button has done its work; resume tells by it whether the drive began.
    hideEngineButton();
    showPauseButton();
    Session().StartGamePlay = true;
    // The countdown of city levels 15 and 16 runs from the moment the drive begins.
    Session().StartTimer = true;
    if (gm_.commercialBreak) gm_.commercialBreak->StartCommercialBreak();
    gm_.StartCoroutine(StartSequence(), VT_OP(DrivingControls, StartSequence));
}

// Runs apart from beginDrive, which returns at once. The route sound comes 1.5 seconds into the
// drive and the radio at 3 seconds; the sound manager is tested after each wait, as it may be gone
// by then.
vt::Task DrivingControls::StartSequence() {
    co_await vt::Wait(kRouteStartDelay);
    if (gm_.SoundsManager) gm_.SoundsManager->RouteStart_SFX();
    co_await vt::Wait(kRadioDelay);
    if (gm_.SoundsManager) gm_.SoundsManager->StartRadio(0);
}

// ---------------------------------------------------------------------------------------------
// Bus functions

void DrivingControls::toggleWipers() {
    // The flag flips even without a camera rig, so the button's animation still follows the
    // presses.
    vipe_ = !vipe_;
    if (Camera_Manager* rig = gm_.setup().cameraRig()) rig->BusViper(vipe_);
    media::SetAnimatorBool(gm_.viperBtn.get(), "on", vipe_);
    SetInteractable(ButtonIn(gm_.viperBtn), false);
    Click();
}

// parkBus locks these buttons and leaveStop frees them, so each parking needs its matching
// departure or they stay locked.
void DrivingControls::setParkLocks(bool locked) {
    SetInteractable(gm_.RespawnBtn.get(), !locked);
    SetInteractable(gm_.PauseBtn.get(), !locked);
    SetInteractable(gm_.MycameraBtn.get(), !locked);
    SetInteractable(ButtonIn(gm_.watchVideoBtn), !locked);
}

void DrivingControls::parkAtStop(bool pickUpPoint) {
    // Must be set before parkBus, which chooses between the pick-up and drop sounds by it.
    Session().isPickupPoint = pickUpPoint;
    parkBus();
}

void DrivingControls::parkBus() {
    setParkLocks(true);
    if (SoundManager* sounds = gm_.SoundsManager.get()) {
        if (Session().isPickupPoint) {
            sounds->Pickup_SFX();
            sounds->ExtraSoundTimer = 28;
        } else {
            sounds->Drop_SFX();
        }
    }
    Session().ExtraInstructions = false;
    if (gm_.SoundsManager) gm_.SoundsManager->DoorOpen_SFX();
}

void DrivingControls::leaveStop() {
    setParkLocks(false);
    // The doors close behind the boarded passengers and the driver welcomes them.
    if (SoundManager* sounds = gm_.SoundsManager.get()) {
        sounds->DoorClose_SFX();
        sounds->Afterpick_SFX();
    }
}

void DrivingControls::setGearToReverse() {
    vt::Preferences::SetInt(PreferenceKeys::gearValue, 1);
}

void DrivingControls::resetBus() {
    gm_.setup().busControls().Reset();
}

void DrivingControls::respawn() {
    if (gm_.trafficController) gm_.trafficController->ClearTrafic();
    // A second respawn within half a second cancels the first wait, which would otherwise end the
    // new kinematic hold too early.
    gm_.StopCoroutine(VT_OP(DrivingControls, DropMomentum));
    gm_.StartCoroutine(DropMomentum(), VT_OP(DrivingControls, DropMomentum));
    if (Respawner* respawner = gm_.setup().respawner()) respawner->ResetBus();
    Click();
}

vt::Task DrivingControls::DropMomentum() {
    // The bus controls are fetched again after the wait instead of keeping a reference across it.
    gm_.setup().busControls().setKinematic(true);
    co_await vt::WaitReal(kRespawnKinematicSeconds);
    gm_.setup().busControls().setKinematic(false);
}

void DrivingControls::failBrakes() {
    if (!gm_.BrakeBtn) return;
    vt::GameObject& brake = gm_.BrakeBtn->gameObject();
    // Touch control and pedal are separate components, so both are disabled: one takes the finger,
    // the other holds the pressed state.
    if (auto* touch = brake.GetComponent<BusPedal>()) touch->setEnabled(false);
    gm_.BrakeBtn->setEnabled(false);
}

} // namespace vantorra
