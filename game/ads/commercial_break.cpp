/*
 * Counts ticks down in Update and, at zero with breaks on, runs a coroutine that shows a
 * countdown, covers the view, asks for the interstitial and restores the view. Outside calls steer
 * it through two flags: ads allows a break and is tested again after each wait that precedes the
 * ad, while stopCoun holds the tick counter. ResetCommercialBreak is the shared way back to the
 * normal view; it also releases stopCoun, so a caller that wants the counter held must set the
 * flag after it.
 */
#include "game/ads/commercial_break.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

constexpr float kFillSeconds = 6;
constexpr float kDiscScale = 32;
constexpr float kDiscRestScale = 0.8f;
constexpr float kDiscGrowSeconds = 1;
constexpr float kDiscShrinkSeconds = 0.1f;
constexpr double kBlackSeconds = 2; // real time
constexpr double kAfterAdSeconds = 0.2;
constexpr float kCoveredFarClip = 0.5f;

} // namespace

void CommercialBreak::Fields(vt::FieldVisitor& f) {
    f("adStart", adStart);
    f("adDelay", adDelay);
    f("fireRate", fireRate);
    f("blacScreen", blacScreen);
    f("panel", panel);
    f("fillBar", fillBar);
    f("waitText", waitText);
    f("nextaddwaitText", nextaddwaitText);
}

void CommercialBreak::Start() {
    count = adDelay;
}

void CommercialBreak::Update() {
    AdsManager* front = AdsManager::Instance();
    if (!front || !front->isRewardedVideoAdLoaded()) return;
    // With adDelay 120 and fireRate 1 a break is due after 120 ticks, roughly 120 seconds. Time
    // without a ready video comes on top, since the return above skips the tick.
    if (vt::Time::time() > nextFire && !stopCoun) {
        --count;
        if (nextaddwaitText) nextaddwaitText->setText(std::to_string(count));
        nextFire = vt::Time::time() + static_cast<float>(fireRate);
    }
    if (count <= 0) {
        // With breaks off, reaching zero only reloads the counter.
        if (ads) startBreak();
        count = adDelay;
    }
}

void CommercialBreak::startBreak() {
    StartCoroutine(BreakSequence(), VT_OP(CommercialBreak, BreakSequence));
}

vt::Task CommercialBreak::BreakSequence() {
    breakRunning_ = true;
    // Holds the counter, so that Update does not count down to a second sequence during this one.
    stopCoun = true;
    count = adDelay;
    fillTo(0);
    // Both ends are included: adStart 5 shows 5, 4, 3, 2, 1, 0, which is six one-second waits and
    // matches the 6 seconds of the fill bar.
    for (int shown = adStart; shown >= 0; --shown) {
        if (waitText) waitText->setText(std::to_string(shown) + " ");
        if (shown == adStart) {
            if (waitText) waitText->gameObject().SetActive(true);
            SetShown(panel, true);
        }
        co_await vt::Wait(1);
        if (!ads) {
            breakRunning_ = false;
            co_return;
        }
    }
    if (waitText) waitText->gameObject().SetActive(false);
    scaleDisc(kDiscScale, kDiscGrowSeconds, true);
    setHudShown(false);
    co_await vt::WaitReal(kBlackSeconds);
    if (!ads) {
        scaleDisc(kDiscRestScale, kDiscShrinkSeconds, false);
        breakRunning_ = false;
        co_return;
    }
    // Behind the disc the far plane is pulled in to 0.5; ResetCommercialBreak sets it again by
    // quality.
    if (GameManagerU::instance)
        if (vt::Camera* camera = GameManagerU::instance->hud().activeCamera())
            camera->farClipPlane = kCoveredFarClip;
    vt::Log::Trace("ad");
    // With no interstitial ready nothing is shown, and the sequence still goes on to restore the
    // view.
    if (AdsManager* front = AdsManager::Instance()) front->ShowInterstitialMediation();
    co_await vt::Wait(kAfterAdSeconds);
    ResetCommercialBreak();
    if (GameManagerU::instance) GameManagerU::instance->hud().setMinimapShown(true);
    breakRunning_ = false;
}

void CommercialBreak::StartCommercialBreak() {
    ads = true;
    stopCoun = false;
}

void CommercialBreak::stopCommertialAd(bool l, bool reset) {
    ads = l;
    if (reset) ResetCommercialBreak();
    // Must follow the reset, which clears stopCoun whatever ads says.
    stopCoun = !ads;
}

void CommercialBreak::completeResetOnPause() {
    count = adDelay;
    // The stopped coroutine does not reach its own last lines, so breakRunning_ is cleared here.
    StopCoroutine(VT_OP(CommercialBreak, BreakSequence));
    breakRunning_ = false;
    ads = false;
    ResetCommercialBreak();
    stopCoun = true;
}

void CommercialBreak::ResetCommercialBreak() {
    vt::Log::Trace("reset");
    if (GameManagerU::instance) GameManagerU::instance->hud().setFarClipByQuality();
    SetShown(panel, false);
    scaleDisc(kDiscRestScale, kDiscShrinkSeconds, false);
    setHudShown(true);
    stopCoun = false;
    fillTo(1);
}

void CommercialBreak::setHudShown(bool shown) {
    if (!GameManagerU::instance) return;
    GameplayHud& hud = GameManagerU::instance->hud();
    hud.setControlsShown(shown);
    // Showing the HUD leaves the minimap alone; BreakSequence brings it back itself after the
    // reset.
    if (!shown) hud.setMinimapShown(false);
}

// The disc is shown while it grows and hidden once it has shrunk back, so no black dot stays behind.
void CommercialBreak::scaleDisc(float to, float seconds, bool growing) {
    if (!blacScreen) return;
    // A shrink can start while the disc is still growing; ending the earlier tween keeps the two
    // from driving the same scale.
    vt::Tween::Kill(blacScreen->transform());
    if (growing) blacScreen->SetActive(true);
    vt::Ref<vt::GameObject> disc = blacScreen;
    vt::Tween::Scale(blacScreen->transform(), to, seconds)
        .SetEase(growing ? vt::Ease::InQuad : vt::Ease::OutQuad)
        .SetLink(*blacScreen)
        .OnComplete([disc, growing] {
            if (disc && !growing) disc->SetActive(false);
        });
}

void CommercialBreak::fillTo(float to) {
    if (!fillBar) return;
    vt::Tween::Kill(fillBar->gameObject());
    vt::Tween::Fill(*fillBar, to, kFillSeconds).SetEase(vt::Ease::Linear).SetLink(*fillBar);
}

VT_REGISTER_COMPONENT(CommercialBreak, [](vt::Operations<CommercialBreak>& ops) {
    ops("StartCommercialBreak", &CommercialBreak::StartCommercialBreak);
    ops("completeResetOnPause", &CommercialBreak::completeResetOnPause);
    ops("ResetCommercialBreak", &CommercialBreak::ResetCommercialBreak);
})

} // namespace vantorra
