#pragma once

#include <optional>

namespace vantorra {

struct SteeringInput {
    bool tilt = false;
    bool steeringWheel = false;
};

// The three steering schemes: 0 on-screen wheel, 1 left and right buttons, 2 tilt.
class ControlScheme {
public:
    static constexpr int kWheel = 0, kButtons = 1, kTilt = 2, kCount = 3;

    // 0 -> 1 -> 2 -> 0.
    static int Next(int scheme) { return ((scheme + 1) % kCount + kCount) % kCount; }
    // The vehicle's steering input for a scheme; none for an unknown index.
    static std::optional<SteeringInput> InputFor(int scheme);
};

} // namespace vantorra
