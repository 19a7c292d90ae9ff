/*
 * Steps a bus through its camera list and keeps the HUD, interior details and dashboard screen in
 * line with the active view. Start puts the scene's main camera in the first slot and resets the
 * counters without activating a view. A switch request then runs delaycameraswitch, which picks
 * the next number, activates that camera and sets Inercam. While Inercam is set, LateUpdate
 * refreshes the dashboard from the vehicle's gear. Camera numbers count from 1, whereas currentCam
 * and the list count from 0.
 */
#include "game/camera/camera_manager.h"

#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/bus_quality_setting.h"
#include "game/camera/camera_far_controll.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/preference_keys.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

namespace {

constexpr float kSwitchDelay = 0.1f;
constexpr float kAutoSetDelay = 0.1f;
constexpr float kOrbitHintSeconds = 3;

} // namespace

int Camera_Manager::camera_NO = 1;

void Camera_Manager::Fields(vt::FieldVisitor& f) {
    f("player_Cameras", player_Cameras);
    f("rawImage", rawImage);
    f("minimap", minimap);
    f("backView", backView);
    f("backViewCamera", backViewCamera);
    f("playerIcon", playerIcon);
    f("DriverSeat", DriverSeat);
    f("dummyrotation", dummyrotation);
    f("Autoset", Autoset);
    f("buseBody", buseBody);
    f("BusParts", BusParts);
    f("viper", viper);
    f("positionmanager", positionmanager);
    f("startcam", startcam);
    f("confeti", confeti);
    f("navPoint", navPoint);
    f("RainPartical_", RainPartical_);
    f("snowParticals", snowParticals);
    f("difference", difference);
}

void Camera_Manager::Start() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (gm && ModeOf(gm->setup().mode()) == Mode::Race) {
        SetShown(positionmanager, true);
        SetShown(startcam, true);
    }
    // Must run before Onstart and the cameraObject lookups below, so that the quality settings and
    // camera1 or camera2 see the final list.
    takeMainCamera();
    if (DriverSeat) DefaultPosition = DriverSeat->transform().localPosition();
    Onstart();
    // Runs before the delayed AutoSetValue, which calls restore on the same seat memory.
    seatMemory_.storeDefaultsOnce();
    if (Autoset) Invoke(VT_OP(Camera_Manager, AutoSetValue), kAutoSetDelay);
    vehicle_ = GetComponent<vt::VehicleController>();
    camera1 = cameraObject(1);
    camera2 = cameraObject(2);
}

// Slot 0 is overwritten if the list has entries, so whatever the scene put there is replaced.
// Without a game manager or main camera the list stays as loaded.
void Camera_Manager::takeMainCamera() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm || !gm->MainCamera) return;
    if (player_Cameras.empty())
        player_Cameras.emplace_back(gm->MainCamera);
    else
        player_Cameras[0] = gm->MainCamera;
}

// Number 0 means no switch has happened yet, so the first switch lands on camera 1. Passing false
// leaves the cameras' colour grading untouched at the lower quality levels.
void Camera_Manager::Onstart() {
    camera_NO = 0;
    currentCam = 0;
    for (const auto& camera : player_Cameras)
        if (camera) CameraFarControll::ApplyQuality(*camera, false);
}

vt::GameObject* Camera_Manager::cameraObject(int index) const {
    return At(player_Cameras, index);
}

int Camera_Manager::NextCameraNumber(int number, int count) {
    // With 6 cameras, 0 gives 1, 5 gives 6 and 6 wraps to 1. Comparing with >= also brings a
    // number beyond a shorter list back to 1.
    if (number >= count) number = 0;
    return number + 1;
}

void Camera_Manager::switch_camera() {
    Invoke(VT_OP(Camera_Manager, delaycameraswitch), kSwitchDelay);
}

void Camera_Manager::delaycameraswitch() {
    const int count = cameraCount();
    // NextCameraNumber would still return 1 for an empty list, so the switch stops before any
    // state changes.
    if (count == 0) {
        vt::Log::Warning(gameObject().path() + ": Camera_Manager has no cameras in player_Cameras");
        return;
    }
    GameManagerU* gm = GameManagerU::instance.get();
    // First everything is put into the exterior state; the driver's-seat branch below then turns
    // its own parts back on. This way leaving a seat view needs no separate cleanup.
    Inercam = false;
    SetShown(backViewCamera, false);
    if (gm) gm->hud().setMinimapImageShown(true);
    showMinimapOnDashboard();
    showInteriorDetails(false);
    if (gm) gm->hud().showFade();

    camera_NO = NextCameraNumber(camera_NO, count);
    // Number 2, for example, is list index 1: the first driver's-seat view, which sets Inercam and
    // shows the interior details.
    activateOnly(camera_NO - 1);
    // The last camera in the list is the orbit view, so its hint shows when the number equals the
    // count.
    if (gm && camera_NO == count) gm->hud().flash(gm->orbitCamImg, kOrbitHintSeconds, false, "orbitHint");
    if (IsDriverSeatView(camera_NO)) {
        showInteriorDetails(true);
        Inercam = true;
    } else {
        // An exterior view always has open sky, so the weather shows its rain again.
        GameManagerU::BridgeCheck.emit(true);
    }
    // currentCam lets showActiveCamera bring this view back later, while the session keeps the
    // 1-based number.
    currentCam = camera_NO - 1;
    Session().currentCamera = camera_NO;
}

void Camera_Manager::activateOnly(int index) {
    // Switching the whole list off first keeps two cameras from being active together. If the slot
    // is empty or out of range, none of the list is left on.
    OffPlayerCamera();
    vt::GameObject* active = cameraObject(index);
    if (!active) return;
    active->SetActive(true);
    if (GameManagerU* gm = GameManagerU::instance.get())
        if (auto* camera = active->GetComponent<vt::Camera>()) gm->hud().setActiveCamera(camera);
}

void Camera_Manager::showActiveCamera() {
    activateOnly(currentCam);
}

void Camera_Manager::OffPlayerCamera() {
    for (const auto& camera : player_Cameras)
        SetShown(camera, false);
}

void Camera_Manager::showInteriorDetails(bool shown) {
    auto* details = gameObject().GetComponentInChildren<BusQualitySetting>(true);
    if (!details) return;
    if (shown)
        details->Enable();
    else
        details->Disable();
}

void Camera_Manager::LateUpdate() {
    if (Inercam) updateDashboardScreen();
}

void Camera_Manager::updateDashboardScreen() {
    // Without a vehicle controller the bus counts as not reversing, and the dashboard keeps the
    // minimap.
    const bool reversing = vehicle_ && vehicle_->gear() < 0;
    SetShown(backViewCamera, reversing);
    if (reversing)
        setDashboardPicture(backView, false);
    else
        showMinimapOnDashboard();
    // The dashboard carries the picture in a seat view, so the HUD's minimap is hidden; the next
    // camera switch shows it again before choosing a view.
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->hud().setMinimapImageShown(false);
}

void Camera_Manager::showMinimapOnDashboard() {
    setDashboardPicture(minimap, true);
}

void Camera_Manager::setDashboardPicture(const vt::Asset<vt::Texture>& picture, bool marker) {
    SetShown(playerIcon, marker);
    if (!rawImage) return;
    vt::Material* screen = rawImage->material();
    // This runs on each late update in a seat view, so the texture is set just when it differs.
    if (screen && screen->mainTexture().get() != picture.get()) screen->setMainTexture(picture);
}

void Camera_Manager::AutoSetValue() {
    // The limits are computed before the stored seat is restored.
    seatMemory_.computeLimits();
    GameManagerU* gm = GameManagerU::instance.get();
    // Without a game manager, the bus index comes from the saved player selection.
    const int bus = gm ? gm->setup().busIndex() : vt::Preferences::GetInt(PreferenceKeys::SelectedPlayer);
    seatMemory_.restore(bus);
}

void Camera_Manager::ExplodeBus() {
    explosion_.explode();
}

void Camera_Manager::BusViper(bool on) {
    media::SetAnimatorBool(viper.get(), "on", on);
}

VT_REGISTER_COMPONENT(Camera_Manager, [](vt::Operations<Camera_Manager>& ops) {
    ops("switch_camera", &Camera_Manager::switch_camera);
    ops("delaycameraswitch", &Camera_Manager::delaycameraswitch);
    ops("ExplodeBus", &Camera_Manager::ExplodeBus);
    ops("OffPlayerCamera", &Camera_Manager::OffPlayerCamera);
    ops("AutoSetValue", &Camera_Manager::AutoSetValue);
})

} // namespace vantorra
