#include "engine/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace vt {

float Drivetrain::gearTopSpeed(int forwardGear) const {
    const int g = std::clamp(forwardGear, 0, gearCount - 1);
    // Each gear reaches 1.6 times the speed of the one below; the top gear reaches topSpeedKmh.
    return topSpeedKmh * std::pow(1.6f, static_cast<float>(g - (gearCount - 1)));
}

void Drivetrain::update(float dt, float speedKmh, float throttle, bool engineRunning, bool reversing) {
    if (reversing)
        gear = -1;
    else if (gear < 0)
        gear = 0;
    float target = 0;
    if (engineRunning) {
        const float speed = std::abs(speedKmh);
        const float gearSpeed = gear < 0 ? gearTopSpeed(0) : gearTopSpeed(gear);
        float fromWheels = idleRpm + (maxRpm - idleRpm) * std::min(1.0f, speed / gearSpeed);
        // Standing or crawling, the clutch slips: the engine revs with the throttle instead.
        float free = idleRpm + (shiftUpRpm - idleRpm) * throttle;
        target = std::max(fromWheels, speed < 5 ? free : idleRpm);
    }
    // The engine speed eases to its target (writes from outside are eased away the same way).
    const float rate = engineRunning ? 6.0f : 2.0f;
    rpm += (target - rpm) * std::min(1.0f, rate * dt);
    if (gear >= 0 && engineRunning) {
        if (rpm > shiftUpRpm && gear < gearCount - 1 && std::abs(speedKmh) > gearTopSpeed(gear) * 0.75f)
            ++gear;
        else if (gear > 0 && std::abs(speedKmh) < gearTopSpeed(gear - 1) * 0.45f)
            --gear;
    }
}

} // namespace vt
