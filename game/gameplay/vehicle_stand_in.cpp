/*
 * Drives a bus with a simple speed model: each fixed step turns a start request into a running
 * engine, lets the pedals change the speed, and derives the rpm and the movement from it.
 */
#include "game/gameplay/vehicle_stand_in.h"

#include "engine/core/time.h"

#include <algorithm>

namespace vantorra {

void VehicleStandIn::Fields(vt::FieldVisitor& f) {
    f("TopSpeed", TopSpeed);
    f("maxSpeed", maxSpeed);
    f("acceleration", acceleration);
    f("deceleration", deceleration);
    f("engineRunning", engineRunning);
    f("aiDriver", aiDriver);
    f("gear", gear);
}

void VehicleStandIn::FixedUpdate() {
    float dt = vt::Time::deltaTime();
    if (engineStarting && !engineRunning) {
        engineRunning = true;
        engineStarting = false;
    }
    // Overwritten on each step, so a lasting change belongs in TopSpeed.
    maxSpeed = gear < 0 ? 40.0f : TopSpeed;
    bool driving = engineRunning && (gasPressed || throttleInput > 0);
    if (brakePressed || handBrakePressed)
        speed = std::max(0.0f, speed - deceleration * dt);
    else if (driving)
        speed = std::min(maxSpeed, speed + acceleration * dt);
    if (engineRunning) engineRPM = 800 + speed * 40;
    // Dividing by 3.6 turns km/h into metres per second: 36 km/h is 10.
    transform().Translate({0, 0, speed / 3.6f * dt});
}

VT_REGISTER_COMPONENT(VehicleStandIn)

} // namespace vantorra
