#pragma once

#include "engine/core/object.h"

namespace vt {
class GameObject;
class VehicleController;
} // namespace vt

namespace vantorra {

// What the game sets on and reads from a bus's vehicle controller, behind one narrow class so that
// the gameplay code depends on these few properties only. Every call on a bus without a
// controller does nothing and every read gives 0 or false.
class BusControls {
public:
    BusControls() = default;
    // The controller on the bus or its children (also inactive ones).
    static BusControls Of(const vt::GameObject* bus);

    explicit operator bool() const { return static_cast<bool>(vehicle_); }

    // The forward maximum speed follows the top speed while driving forward (40 in reverse).
    float topSpeed() const;
    void setTopSpeed(float kmh);
    float maxSpeed() const;
    void setMaxSpeed(float kmh);
    // km/h.
    float speed() const;
    void setSpeed(float kmh);
    float engineRPM() const;
    void setEngineRPM(float rpm);

    bool engineStarting() const;
    bool engineRunning() const;
    // Starts the engine's start sequence unless it runs already.
    void StartEngine();
    void setEngineRunning(bool on);

    // Steering input: tilt, the on-screen wheel, or (both off) the left and right buttons.
    void setTilt(bool on);
    void setSteeringWheel(bool on);
    bool tilt() const;
    bool steeringWheel() const;
    // Steering set by code (-1 left to 1 right); the on-screen controls win while they steer.
    void setSteerInput(float value);
    // False while an AI driver (the race opponent, the autopilot) has the wheel.
    bool playerControlled() const;

    void setBusSounds(bool on);
    bool busSounds() const;
    void Reset();
    // The bus's rigid body ignores forces while kinematic (a respawn drops its momentum so).
    void setKinematic(bool on);

    // Race opponents: the AI driver follows a path instead of the player's pedals.
    void setAIDriver(bool on);
    void setAIPath(const vt::GameObject& path);
    void setThrottleInput(float value);
    float throttleInput() const;
    int gear() const;
    void setGear(int gear);
    void setHandbrakeInput(float value);
    float handbrakeInput() const;
    // Moves the body's velocity this fraction of the way towards zero.
    void slowBy(float fraction);
    // The AI driver's speed limit (km/h); 0 makes it brake to a stop where it is.
    void setAISpeedLimit(float kmh);
    // The sideways acceleration (m/s^2) up to which the AI driver takes bends.
    void setAICornering(float metresPerSecond2);

private:
    explicit BusControls(vt::VehicleController* vehicle);
    vt::Ref<vt::VehicleController> vehicle_;
};

} // namespace vantorra
