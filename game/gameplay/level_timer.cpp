/*
 * Computes the level clock one step at a time and keeps no state: the caller passes in the current
 * time and stores the one returned. Advance() decides by clock kind whether time may run, and
 * Tick() does the subtraction.
 */
#include "game/gameplay/level_timer.h"

#include <cmath>
#include <cstdio>

namespace vantorra {

float LevelTimer::Tick(float levelTime, float dt) {
    // A time already at or below 0 is returned unchanged. Otherwise the result stops at 0: 0.01
    // less a step of 0.02 gives 0.
    if (levelTime <= 0) return levelTime;
    levelTime -= dt;
    return levelTime < 0 ? 0 : levelTime;
}

TimerStep LevelTimer::Advance(float levelTime, bool bombNoticeShown, const TimerInputs& in) {
    TimerStep step;
    step.levelTime = levelTime;
    switch (in.clock) {
    case ClockKind::Bomb:
        if (in.timeBomb) {
            step.levelTime = Tick(levelTime, in.dt);
            step.showTimerText = true;
            step.firstBombNotice = !bombNoticeShown;
        }
        break;
    case ClockKind::Engine:
        if (in.startTimer) step.levelTime = Tick(levelTime, in.dt);
        break;
    case ClockKind::Fixed:
        // Set afresh each step, so this clock never runs down.
        step.levelTime = 1;
        break;
    case ClockKind::Confirm:
        if (in.okStartLevel == 1) step.levelTime = Tick(levelTime, in.dt);
        break;
    case ClockKind::None:
        break;
    }
    return step;
}

std::string LevelTimer::Format(float seconds) {
    // Both parts round down: 125.7 gives 2 minutes and 5 seconds, shown as "02:05".
    float minutes = std::floor(seconds / 60);
    float rest = std::floor(seconds - 60 * minutes);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(rest));
    return text;
}

} // namespace vantorra
