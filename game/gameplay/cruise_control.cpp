/*
 * Keeps the state of cruise control without touching the bus: Toggle records the speed to hold and
 * the values to restore, Paddle moves the held speed, and DrivingControls applies both.
 */
#include "game/gameplay/cruise_control.h"

#include <cmath>
#include <cstdio>

namespace vantorra {

CruiseControl::Press CruiseControl::Toggle(float speed, float maxSpeed, float engineRPM) {
    // The minimum guards switching on only; a bus slowed to 10 while cruising can still switch
    // off.
    if (speed < kMinimumSpeed && !on_) return Press::TooSlow;
    on_ = !on_;
    if (!on_) return Press::SwitchedOff;
    tempMaxSpeed_ = maxSpeed;
    tempEngineRPM_ = engineRPM;
    currentCarSpeed_ = speed;
    engineRPM_ = engineRPM;
    return Press::SwitchedOn;
}

bool CruiseControl::TurnOff() {
    bool was = on_;
    on_ = false;
    return was;
}

bool CruiseControl::Paddle(int num) {
    // A recorded speed of 125 is refused here, whereas 118 plus 5 is clamped to 120.
    if (currentCarSpeed_ < 0 || currentCarSpeed_ > kMaximumCruise) return false;
    float next = currentCarSpeed_ + static_cast<float>(num);
    if (next <= 0) next = 0;
    if (next > kMaximumCruise) next = kMaximumCruise;
    currentCarSpeed_ = next;
    return true;
}

std::string CruiseControl::Format(float speed) {
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f", static_cast<double>(speed));
    return text;
}

} // namespace vantorra
