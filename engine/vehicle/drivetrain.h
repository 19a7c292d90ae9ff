#pragma once

namespace vt {

// The bus's engine and automatic gearbox: engine speed follows the road speed through the gear
// ratios (and revs freely while standing), gears change at set engine speeds. Gear -1 is reverse.
struct Drivetrain {
    int gearCount = 5;
    float idleRpm = 700;
    float maxRpm = 2600;
    float shiftUpRpm = 2200;
    float shiftDownRpm = 1100;
    float topSpeedKmh = 120; // the speed the top gear reaches at maxRpm

    int gear = 0;
    float rpm = 700;

    // Road speed at maxRpm in a forward gear (ratios spread geometrically up to the top gear).
    float gearTopSpeed(int forwardGear) const;
    // One step: `speedKmh` is the forward speed (negative backwards), `throttle` 0 to 1.
    void update(float dt, float speedKmh, float throttle, bool engineRunning, bool reversing);
};

} // namespace vt
