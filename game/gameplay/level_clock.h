#pragma once

#include "engine/core/coroutine.h"

namespace vantorra {

class GameManagerU;

// The level time: shown every physics step, counted down by the city mode's clock rules, and on a
// time-up the revive offer with its countdown ring, which fails the level unless a revive is
// granted (60 more seconds) or the player refuses it first.
class LevelClock {
public:
    explicit LevelClock(GameManagerU& gm) : gm_(gm) {}

    // Creation: the scene's level time.
    void awake();
    // Start: the level time table replaces the scene's value for the levels it names.
    void start();
    // The level update, each physics step while the controller's update gate is open.
    void levelUpdate();

    float timeLeft() const { return timeLeft_; }
    void setTimeLeft(float seconds) { timeLeft_ = seconds; }
    // True while a time-up may still offer the revive.
    bool reviveArmed() const { return IsFailed; }
    // The revive countdown has been started (and not ended by a granted revive).
    bool reviveStarted() const { return ReviveCoRoutineBool; }
    // A new time bomb shows its notice again.
    void rearmBombNotice() { isNotifActive = false; }
    // The refusal button: the countdown ends now and the level fails, once.
    void declineRevive();

private:
    void runCityClock(int cityLevel);
    void hideClockOutsideCity();
    void offerRevive();
    // The offer is over without a revive.
    void closeReviveOffer();
    vt::Task ReviveCoroutine();

    GameManagerU& gm_;
    float timeLeft_ = 0;              // LevelTime
    bool IsFailed = true;             // a time-up may still offer the revive
    bool ReviveCoRoutineBool = false; // the countdown has been started
    bool isNotifActive = false;       // the time-bomb notice has been shown
    bool countdownRunning_ = false;   // the ring is draining and the level not yet failed by it
};

} // namespace vantorra
