#pragma once

#include "engine/core/object.h"

namespace vt {
class GameObject;
}

namespace vantorra {

class VehicleStandIn;

// What the game sets on and reads from a bus's vehicle controller, behind one narrow class so that
// the gameplay code does not depend on the controller's own interface. Every call on a bus
// without a controller does nothing and every read gives 0 or false.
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
    // Starts the engine as its own start control would.
    void StartEngine();
    void setEngineRunning(bool on);

    // Steering input: tilt, the on-screen wheel, or (both off) the left and right buttons.
    void setTilt(bool on);
    void setSteeringWheel(bool on);
    bool tilt() const;
    bool steeringWheel() const;

    // The on-screen pedals' pressed states, handed to the controller each physics step.
    void setPedals(bool gas, bool brake, bool handBrake);
    void setBusSounds(bool on);
    void Reset();

    // Race opponents.
    void setAIDriver(bool on);
    void setThrottleInput(float value);
    float throttleInput() const;
    int gear() const;
    void setGear(int gear);

private:
    explicit BusControls(VehicleStandIn* vehicle);
    vt::Ref<VehicleStandIn> vehicle_;
};

} // namespace vantorra
