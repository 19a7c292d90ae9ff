#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"

#include <functional>

namespace vt {

enum class PedalKind { Gas, Brake, Handbrake, SteerLeft, SteerRight };

// An on-screen driving control (gas, brake, hand brake, steer left or right) with a pressed state.
// The user interface presses and releases it; game code may set the state too. Vehicle
// controllers driven by the player read the enabled pedal of each kind.
class OnScreenPedal : public Component {
    VT_COMPONENT(OnScreenPedal)
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    PedalKind kind = PedalKind::Gas;

    bool pressed() const;
    void setPressed(bool pressed) { pressed_ = pressed; }
    void Press() { pressed_ = true; }
    void Release() { pressed_ = false; }
    // While this returns true the pedal counts as pressed, whatever its own state (the gas pedal
    // holds itself down while cruise control is on).
    std::function<bool()> holdPressedWhile;

    // The pressed state of the enabled pedal of a kind (false when there is none).
    static bool IsPressed(PedalKind kind);
    static OnScreenPedal* Find(PedalKind kind);
    static bool Any();

private:
    bool pressed_ = false;
    InstanceRegistry<OnScreenPedal, InstanceOrder::Joined> registration_;
};

// The on-screen steering wheel: its turn as -1 (full left) to 1 (full right).
class SteeringWheel : public Component {
    VT_COMPONENT(SteeringWheel)
public:
    void OnEnable() override;
    void OnDisable() override;

    float input() const { return input_; }
    void setInput(float value);

    static SteeringWheel* Current();

private:
    float input_ = 0;
    InstanceRegistry<SteeringWheel, InstanceOrder::Joined> registration_;
};

// The device's tilt for steering, -1 to 1 (keys or a gamepad stick stand in for it).
class TiltInput {
public:
    static float value();
    static void setValue(float tilt);
};

} // namespace vt
