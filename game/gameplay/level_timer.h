#pragma once

#include "game/gameplay/clock_kind.h"

#include <string>

namespace vantorra {

// What the level clock reads each physics step.
struct TimerInputs {
    ClockKind clock = ClockKind::None; // the level's rules
    bool timeBomb = false;             // the bomb is armed
    bool startTimer = false;           // the drive has begun
    int okStartLevel = 0;              // the description was confirmed
    float dt = 0;                      // the physics step's game time
};

struct TimerStep {
    float levelTime = 0;
    bool showTimerText = false;   // a bomb clock while the bomb is armed
    bool firstBombNotice = false; // its first armed step
};

// The level clock: what lets it run is the clock kind of the level's rules.
class LevelTimer {
public:
    // One physics step: whether the clock's gate is open, and the new time.
    static TimerStep Advance(float levelTime, bool bombNoticeShown, const TimerInputs& in);
    // Counts down towards 0, never below it.
    static float Tick(float levelTime, float dt);
    // "mm:ss" of whole minutes and seconds, both at least two digits.
    static std::string Format(float seconds);
};

} // namespace vantorra
