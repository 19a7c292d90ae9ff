#pragma once

#include <string>

namespace vantorra {

// Cruise control and its paddle shifter: holds the bus at a chosen speed.
class CruiseControl {
public:
    static constexpr float kMinimumSpeed = 20;
    static constexpr float kMaximumCruise = 120;

    enum class Press { TooSlow, SwitchedOn, SwitchedOff };

    // The cruise button at the bus's current speed, maximum speed and engine speed.
    Press Toggle(float speed, float maxSpeed, float engineRPM);
    // Switches off; returns whether it was on.
    bool TurnOff();
    // Adds num to the cruise speed, clamped to 0..120, when the speed is within that range;
    // returns whether it changed anything.
    bool Paddle(int num);

    bool isOn() const { return on_; }
    float currentCarSpeed() const { return currentCarSpeed_; }
    float engineRPM() const { return engineRPM_; }
    float tempMaxSpeed() const { return tempMaxSpeed_; }
    float tempEngineRPM() const { return tempEngineRPM_; }

    // A speed as a whole number of at least two digits ("05", "120").
    static std::string Format(float speed);

private:
    bool on_ = false;
    float currentCarSpeed_ = 0;
    float engineRPM_ = 0;
    float tempMaxSpeed_ = 0;
    float tempEngineRPM_ = 0;
};

} // namespace vantorra
