#pragma once

#include <string>

namespace vantorra {

// What the level clock of a city level reads each physics step.
struct TimerInputs {
    int cityLevel = 1;
    bool timeBomb = false;   // city level 20: the bomb is armed
    bool startTimer = false; // city levels 15 and 16: the drive has begun
    int okStartLevel = 0;    // other levels: the description was confirmed
    float dt = 0;            // the physics step's game time
};

struct TimerStep {
    float levelTime = 0;
    bool showTimerText = false;   // city level 20 while the bomb is armed
    bool firstBombNotice = false; // the first armed step of city level 20
};

// The level clock rules of the city mode.
class LevelTimer {
public:
    // One physics step: which gate lets the clock run, and the new time.
    static TimerStep Advance(float levelTime, bool bombNoticeShown, const TimerInputs& in);
    // Counts down towards 0, never below it.
    static float Tick(float levelTime, float dt);
    // "mm:ss" of whole minutes and seconds, both at least two digits.
    static std::string Format(float seconds);
};

} // namespace vantorra
