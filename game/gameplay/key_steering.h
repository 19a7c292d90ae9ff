#pragma once

namespace vantorra {

// Steering from keys or a stick. A key is all or nothing, so the steering it gives turns in
// gradually and comes back to centre quicker than it went out; both how fast it turns in and how
// far it reaches fall with speed. A short press corrects the line at any speed, a held key turns
// the bus round a corner at walking pace and changes lane on the highway.
class KeySteering {
public:
    // The steering (-1 left to 1 right) one step of dt seconds later, with `held` the keys' or
    // the stick's deflection (-1 to 1) and the bus at kmh.
    static float Step(float current, float held, float kmh, float dt);
    // The share of full lock that a full deflection reaches at a speed.
    static float Reach(float kmh);
    // How fast the steering turns in (share of full lock per second) at a speed.
    static float TurnInRate(float kmh);
    static constexpr float kReturnRate = 3.0f;
};

} // namespace vantorra
