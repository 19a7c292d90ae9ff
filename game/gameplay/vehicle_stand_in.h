#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A simple stand-in for the engine's vehicle controller, used by bus templates until that lands:
// it speeds up while gas is pressed and the engine runs, slows down on the brakes and moves its
// object forward. Only BusControls talks to it.
class VehicleStandIn : public vt::Component {
    VT_COMPONENT(VehicleStandIn)
public:
    void Fields(vt::FieldVisitor& f) override;
    void FixedUpdate() override;

    float TopSpeed = 100; // km/h; the forward maximum follows it
    float maxSpeed = 100; // km/h
    float speed = 0;      // km/h
    float engineRPM = 0;
    float acceleration = 15; // km/h per second with gas pressed
    float deceleration = 40; // km/h per second on the brakes
    bool engineStarting = false;
    bool engineRunning = false;
    bool useTilt = false;
    bool useSteeringWheel = false;
    bool aiDriver = false;
    bool busSounds = true;
    int gear = 0; // -1 reverse, 0 neutral, forward from 1
    float throttleInput = 0;
    bool gasPressed = false;
    bool brakePressed = false;
    bool handBrakePressed = false;
};

} // namespace vantorra
