#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vantorra {

struct SeatLimits {
    float ymin = 0, ymax = 0, zmin = 0, zmax = 0;
    float xRotateMin = 0, xRotateMax = 0;
};

// The driver seat and its rotation dummy, in local values.
struct SeatPose {
    glm::vec3 seatPosition{0.0f};
    glm::quat seatRotation{1, 0, 0, 0};
    glm::quat dummyRotation{1, 0, 0, 0};
};

// One step of the seat buttons: where the seat goes, over how long, and what is stored.
struct SeatPlan {
    enum class Motion { None, Move, Turn };
    Motion motion = Motion::None;
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1, 0, 0, 0};
    // The dummy's new rotation: set at once for a pitch step, turned with the seat on a reset.
    glm::quat dummyRotation{1, 0, 0, 0};
    bool turnDummyWithSeat = false;
    float duration = 0;
    // The step is taken again when the movement completes (while the button is held).
    bool repeats = false;
    std::vector<std::pair<std::string, float>> stored; // preference key, value
};

// Seat actions: 1 up, 2 down, 3 back, 4 forward, 5 reset position, 6 pitch down, 7 pitch up,
// 8 reset pitch. Steps stop at the limits; the stored keys are per bus.
class SeatAdjustment {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kPitchStepDegrees = 0.8f;

    static SeatPlan Plan(int action, const SeatPose& pose, const glm::vec3& defaultPosition,
                         const SeatLimits& limits, float difference, int bus);
};

} // namespace vantorra
