#include "game/gameplay/key_steering.h"

#include <algorithm>
#include <cmath>

namespace vantorra {

namespace {

// Between these speeds the reach and the turn-in rate fall from their slow to their fast values.
constexpr float kSlowKmh = 10;
constexpr float kFastKmh = 90;
constexpr float kSlowReach = 1.0f;
constexpr float kFastReach = 0.35f;
constexpr float kSlowTurnIn = 0.9f;
constexpr float kFastTurnIn = 0.35f;

float SpeedShare(float kmh) {
    return std::clamp((std::abs(kmh) - kSlowKmh) / (kFastKmh - kSlowKmh), 0.0f, 1.0f);
}

} // namespace

float KeySteering::Reach(float kmh) {
    return kSlowReach + (kFastReach - kSlowReach) * SpeedShare(kmh);
}

float KeySteering::TurnInRate(float kmh) {
    return kSlowTurnIn + (kFastTurnIn - kSlowTurnIn) * SpeedShare(kmh);
}

float KeySteering::Step(float current, float held, float kmh, float dt) {
    const float target = std::clamp(held, -1.0f, 1.0f) * Reach(kmh);
    // Towards centre (or across it) the steering moves at the return rate; outwards it turns in.
    const bool outwards = std::abs(target) > std::abs(current) && target * current >= 0;
    const float rate = outwards ? TurnInRate(kmh) : kReturnRate;
    const float step = rate * dt;
    if (std::abs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

} // namespace vantorra
