/*
 * Carries out the display changes of a level by switching scene objects that belong to the
 * controller, reached through gm_. Its own state is small: the active camera, taken in awake and
 * replaceable later, and three flags that setActivePanel records. The larger steps, such as
 * showGameplay and showDrivingView, are built from the small setters. Notices and the fare display
 * run as coroutines started on the controller under its operation names. Empty scene references
 * are mostly skipped, so a scene may lack some of these objects.
 */
#include "game/gameplay/gameplay_hud.h"

#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/media_adapters.h"
#include "game/gameplay/screen_fade.h"

#include <exception>
#include <string>

namespace vantorra {

namespace {

constexpr float kCoveredFarClip = 0.5f;
constexpr double kFareTotalDelay = 1.22;
constexpr float kBrakeNoticeSeconds = 4;
constexpr float kCoinCountSeconds = 0.5f;

} // namespace

void GameplayHud::awake() {
    // A copy of the reference: setActiveCamera later changes the HUD's camera and leaves the
    // controller's ActiveCamera field alone.
    activeCamera_ = gm_.ActiveCamera;
}

vt::Camera* GameplayHud::activeCamera() const {
    return activeCamera_.get();
}

void GameplayHud::setActiveCamera(vt::Camera* camera) {
    activeCamera_ = camera;
}

// The three flags hold what was last asked for, even if a panel object is absent. Completion and
// failure have no flag, and their queries look at the panel objects instead.
void GameplayHud::setActivePanel(bool gamePlay, bool pause, bool levelDescription, bool levelComplete,
                                 bool levelFailed) {
    SetShown(gm_.GamePlayPanel, gamePlay);
    SetShown(gm_.PausePanel, pause);
    SetShown(gm_.levelDescriptionPanel, levelDescription);
    SetShown(gm_.levelCompletePanel, levelComplete);
    SetShown(gm_.levelFailedPanel, levelFailed);
    isGamePlay_ = gamePlay;
    isPause_ = pause;
    isLevelDescription_ = levelDescription;
}

bool GameplayHud::completionShowing() const {
    return IsShowing(gm_.levelCompletePanel);
}

bool GameplayHud::failureShowing() const {
    return IsShowing(gm_.levelFailedPanel);
}

void GameplayHud::showGameplay() {
    setActivePanel(true, false, false, false, false);
    setControlsShown(true);
    refreshCoinTotal();
    vt::Time::setTimeScale(1);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
}

void GameplayHud::showLevelDescription() {
    // The timed call is made on the controller by operation name, because that is where delay is
    // registered.
    gm_.Invoke(VT_OP(GameManagerU, delay), 0.1f);
    setActivePanel(false, false, true, false, false);
    vt::Time::setTimeScale(1);
}

void GameplayHud::hideSceneBehindPanel() {
    if (vt::Camera* camera = activeCamera()) camera->farClipPlane = kCoveredFarClip;
}

// Undoes the short far clip of hideSceneBehindPanel and coverWithBlack. If the quality level
// yields no distance, the present far clip stays.
void GameplayHud::setFarClipByQuality() {
    vt::Camera* camera = activeCamera();
    if (!camera || !QualitySettingScript::instance) return;
    if (auto far = QualitySettingScript::FarClipDistance(QualitySettingScript::instance->QualityLevel))
        camera->farClipPlane = *far;
}

// The short far clip removes the scenery and the solid colour fills what is left. Restoring the
// far clip alone does not bring back the earlier background and clear flags.
void GameplayHud::coverWithBlack() {
    vt::Camera* camera = activeCamera();
    if (!camera) return;
    camera->backgroundColor = vt::Color::Black();
    camera->clearFlags = vt::CameraClearFlags::SolidColor;
    camera->farClipPlane = kCoveredFarClip;
}

void GameplayHud::setControlsShown(bool shown) {
    SetShown(gm_.UIGrp, shown);
}

void GameplayHud::setMinimapShown(bool shown) {
    SetShown(gm_.MinimaPCanvasCity, shown);
}

bool GameplayHud::minimapShowing() const {
    return IsShowing(gm_.MinimaPCanvasCity);
}

void GameplayHud::setMinimapImageShown(bool shown) {
    SetShown(gm_.minimapUI, shown);
}

void GameplayHud::toggleMinimap() {
    setMinimapShown(!minimapShowing());
}

// The session's MapFullView flag is changed together with the size, so that the two agree.
void GameplayHud::setMinimapSmall() {
    media::SetMinimapFullScreen(gm_.MinimaPCanvasCity.get(), false);
    Session().MapFullView = false;
}

void GameplayHud::hideDrivingView() {
    setControlsShown(false);
    setMinimapShown(false);
    SetShown(gm_.MainCamera, false);
}

// The camera rig, when there is one, decides which camera comes back, so the player's view is
// kept; the main camera object is only the fallback.
void GameplayHud::showDrivingView() {
    if (Camera_Manager* rig = gm_.setup().cameraRig())
        rig->showActiveCamera();
    else
        SetShown(gm_.MainCamera, true);
    setMinimapShown(true);
    setControlsShown(true);
}

vt::Camera* GameplayHud::mainCamera() const {
    return gm_.MainCamera ? gm_.MainCamera->GetComponent<vt::Camera>() : nullptr;
}

void GameplayHud::setMainCameraEnabled(bool enabled) {
    if (vt::Camera* camera = mainCamera()) camera->setEnabled(enabled);
}

// Each layer is one bit of the culling mask. For a ChairLayer of 8 the bit is 1 << 8 = 256:
// showing sets it, hiding clears it, and the other layers keep their state.
void GameplayHud::setChairsShown(bool shown) {
    vt::Camera* camera = mainCamera();
    if (!camera) return;
    if (shown)
        camera->cullingMask |= 1 << gm_.ChairLayer;
    else
        camera->cullingMask &= ~(1 << gm_.ChairLayer);
}

// Closing the panel does not reopen the radio panel that opening it had closed.
void GameplayHud::toggleCameraMovement() {
    if (!IsShowing(gm_.cameraMovmentPanel)) {
        SetShown(gm_.cameraMovmentPanel, true);
        if (gm_.SoundsManager) SetShown(gm_.SoundsManager->RadioPanel, false);
    } else {
        SetShown(gm_.cameraMovmentPanel, false);
    }
}

void GameplayHud::showFade() {
    SetShown(gm_.fadePanel, true);
}

// The time is written before the panel is shown, so the fade can start with it. It stays on the
// component and also applies to a later showFade without seconds.
void GameplayHud::showFade(float seconds) {
    if (gm_.fadePanel)
        if (auto* fade = gm_.fadePanel->GetComponent<ScreenFade>()) fade->time = seconds;
    showFade();
}

void GameplayHud::refreshCoinTotal() {
    if (gm_.TotalScore) gm_.TotalScore->setText(std::to_string(Progress().TotalCash));
}

// Counts from the text on display, not from a stored number: with "1200" shown and a balance of
// 1700 it runs from 1200 to 1700. Text that does not begin with a number, or one out of range,
// starts the count at 0.
void GameplayHud::animateCoinTotal() {
    vt::Text* total = gm_.TotalScore.get();
    if (!total) return;
    float shown = 0;
    try {
        shown = std::stof(total->text());
    } catch (const std::exception&) {
        shown = 0;
    }
    // The tween runs on after this method returns, so the callback holds its own reference and
    // tests it, and the link ties the tween to the text's object.
    vt::Ref<vt::Text> target(total);
    vt::Tween::Float(shown, static_cast<float>(Progress().TotalCash), kCoinCountSeconds,
                     [target](float value) {
                         // Adding 0.5 before the cut to an integer rounds to the nearest coin:
                         // 1249.6 shows as 1250, 1249.4 as 1249.
                         if (target) target->setText(std::to_string(static_cast<int>(value + 0.5f)));
                     })
        .SetLink(total->gameObject());
}

void GameplayHud::showFareAmount() {
    SetShown(gm_.FareAmountObject, true);
    gm_.StartCoroutine(ShowTotalAfterFare(), VT_OP(GameManagerU, BusFare));
}

// The total follows the fare animation, also while the game is paused.
vt::Task GameplayHud::ShowTotalAfterFare() {
    co_await vt::WaitReal(kFareTotalDelay);
    refreshCoinTotal();
    SetShown(gm_.FareAmountObject, false); // its animation has played
}

void GameplayHud::setIncompleteTaskShown(bool shown) {
    SetShown(gm_.IncompleteTaskPanel, shown);
}

void GameplayHud::showBrakeFailure() {
    flash(gm_.BrakeFailedNotify, kBrakeNoticeSeconds, true, VT_OP(GameManagerU, Notify));
}

void GameplayHud::flash(const vt::Ref<vt::GameObject>& object, float seconds, bool realTime,
                        const char* name) {
    gm_.StartCoroutine(ShowForSeconds(object, seconds, realTime), name);
}

// The object is taken by value because the coroutine outlives the call to flash, whose reference
// parameter could be gone by the time of the hiding step.
vt::Task GameplayHud::ShowForSeconds(vt::Ref<vt::GameObject> object, float seconds, bool realTime) {
    SetShown(object, true);
    // Real time runs on while the game is paused; game time would leave the notice up until play
    // resumes.
    if (realTime)
        co_await vt::WaitReal(seconds);
    else
        co_await vt::Wait(seconds);
    SetShown(object, false);
}

} // namespace vantorra
