/*
 * Runs the level's remaining time and the revive offer that follows a time-up. awake() must come
 * before start(), because the scene's value is the fallback for levels without a limit of their
 * own. levelUpdate() then shows the time, advances it on city levels and takes up a granted revive
 * from the session's ExtraTime flag. The flags IsFailed, ReviveCoRoutineBool and countdownRunning_
 * keep the offer, the ring coroutine and the refusal button from failing the level twice.
 */
#include "game/gameplay/level_clock.h"

#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/level_timer.h"

namespace vantorra {

namespace {

constexpr float kBombNoticeSeconds = 3.5f;
constexpr float kReviveSeconds = 60;
constexpr double kRingStep = 0.03;
constexpr float kRingDrainPerSecond = 0.17f;
constexpr float kRefusalShownAt = 0.244f;
constexpr double kFailAfterRing = 0.2;

} // namespace

void LevelClock::awake() {
    timeLeft_ = gm_.LevelTime;
}

void LevelClock::start() {
    timeLeft_ = LevelRules::For(Mode::City, gm_.setup().cityLevel()).TimeLimitOr(timeLeft_);
    hideClockOutsideCity();
}

// Only the city levels count their time down; elsewhere the clock would stand still at the
// scene's value, so its box is hidden.
void LevelClock::hideClockOutsideCity() {
    if (ModeOf(gm_.setup().mode()) != Mode::City) SetShown(gm_.TimeBox, false);
}

void LevelClock::levelUpdate() {
    // The text is set before the clock advances, so it shows the time left at the end of the
    // previous step.
    if (gm_.crntTime) gm_.crntTime->setText(LevelTimer::Format(timeLeft_));
    if (ModeOf(gm_.setup().mode()) == Mode::City) runCityClock(gm_.setup().cityLevel());
    GameManager& s = Session();
    if (s.ExtraTime) {
        s.ExtraTime = false;
        // The ring must stop here, or it would still fail the level after the revive. Both flags
        // go back to their first values, so a later time-up can offer again; at 0 seconds left the
        // clock resumes from 60.
        gm_.StopCoroutine(VT_OP(LevelClock, ReviveCoroutine));
        countdownRunning_ = false;
        IsFailed = true;
        ReviveCoRoutineBool = false;
        timeLeft_ += kReviveSeconds;
    }
}

void LevelClock::runCityClock(int cityLevel) {
    const GameManager& s = Session();
    const LevelRules& rules = LevelRules::For(Mode::City, cityLevel);
    TimerStep step =
        LevelTimer::Advance(timeLeft_, isNotifActive,
                            {rules.clock, s.TimeBomb, s.StartTimer, s.OkStartLevel, vt::Time::deltaTime()});
    timeLeft_ = step.levelTime;
    if (step.showTimerText) SetShown(gm_.TimerText, true);
    if (step.firstBombNotice) {
        isNotifActive = true;
        gm_.hud().flash(gm_.timebombnotification, kBombNoticeSeconds, false);
    }
    if (rules.autoDrive && s.AutoMode) gm_.controls().holdAutoDrive();
    // IsFailed is true while no offer has been made; offerRevive() clears it, so further steps at
    // zero do not open the offer again.
    if (rules.timeUp && timeLeft_ <= 0 && !gm_.hud().completionShowing() && IsFailed) offerRevive();
}

void LevelClock::offerRevive() {
    IsFailed = false;
    SetShown(gm_.TapToWatch, true);
    gm_.hud().setMinimapShown(false);
    gm_.hud().setControlsShown(false);
    SetShown(gm_.ReviveNoThanksBtn, false);
    if (!ReviveCoRoutineBool) {
        ReviveCoRoutineBool = true;
        countdownRunning_ = true;
        gm_.StartCoroutine(ReviveCoroutine(), VT_OP(LevelClock, ReviveCoroutine));
    }
}

vt::Task LevelClock::ReviveCoroutine() {
    vt::Image* ring = gm_.TapToReviveImage.get();
    while (gm_.TapToReviveImage && ring->fillAmount() > 0) {
        co_await vt::Wait(kRingStep);
        // The image may have gone during the wait, so the reference is tested again before the raw
        // pointer is used.
        if (!gm_.TapToReviveImage) break;
        ring->setFillAmount(ring->fillAmount() - vt::Time::deltaTime() * kRingDrainPerSecond);
        // With a ring that starts full, the refusal button appears once about three quarters of it
        // has drained.
        if (ring->fillAmount() <= kRefusalShownAt) SetShown(gm_.ReviveNoThanksBtn, true);
    }
    // Closing clears countdownRunning_ first, so a press of the refusal button during the short
    // wait below does nothing and the level fails once.
    closeReviveOffer();
    co_await vt::Wait(kFailAfterRing);
    gm_.flow().failLevel();
}

void LevelClock::closeReviveOffer() {
    countdownRunning_ = false;
    SetShown(gm_.TapToWatch, false);
    vt::GameObject* bus = gm_.setup().bus();
    if (ModeOf(gm_.setup().mode()) == Mode::City &&
        LevelRules::For(Mode::City, gm_.setup().cityLevel()).timeBomb && bus &&
        bus->transform().childCount() > 0)
        bus->transform().GetChild(0)->gameObject().SetActive(true);
}

void LevelClock::declineRevive() {
    // Once the ring has run out or a revive was granted, there is nothing left to refuse.
    if (!countdownRunning_) return;
    gm_.StopCoroutine(VT_OP(LevelClock, ReviveCoroutine));
    closeReviveOffer();
    gm_.flow().failLevel();
}

} // namespace vantorra
