/*
 * Turns a numbered seat action into a SeatPlan that says where to move or turn, for how long, and
 * which preference values to store for the bus. Nothing is moved or saved here; the caller carries
 * the plan out. Actions 1 to 4 shift the seat along y and z, 5 restores the default position, 6
 * and 7 pitch, and 8 resets the pitch.
 */
#include "game/gameplay/seat_adjustment.h"

#include "game/core/preference_keys.h"

namespace vantorra {
namespace {

SeatPlan MoveTo(glm::vec3 target, std::vector<std::pair<std::string, float>> stored) {
    SeatPlan plan;
    plan.motion = SeatPlan::Motion::Move;
    plan.targetPosition = target;
    plan.duration = SeatAdjustment::kMoveSeconds;
    plan.repeats = true;
    plan.stored = std::move(stored);
    return plan;
}

SeatPlan Pitch(const SeatPose& pose, float degrees, int bus) {
    SeatPlan plan;
    plan.motion = SeatPlan::Motion::Turn;
    // Multiplied on the right, so the turn is about the dummy's own x axis.
    plan.dummyRotation = pose.dummyRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
    plan.targetRotation = plan.dummyRotation;
    plan.duration = SeatAdjustment::kTurnSeconds;
    plan.repeats = true;
    // This is the x component of the quaternion, not an angle in degrees.
    plan.stored = {{PreferenceKeys::xrotationOf(bus), plan.dummyRotation.x}};
    return plan;
}

} // namespace

SeatPlan SeatAdjustment::Plan(int action, const SeatPose& pose, const glm::vec3& defaultPosition,
                              const SeatLimits& limits, float difference, int bus) {
    glm::vec3 p = pose.seatPosition;
    switch (action) {
    case 1:
        // The limit is tested before the step, so the last step may pass it: with ymax 1.0 and a
        // difference of 0.1, a seat at 0.95 goes to 1.05 and the next press gives an empty plan.
        if (p.y > limits.ymax) return {};
        p.y += difference;
        return MoveTo(p, {{PreferenceKeys::yaxisOf(bus), p.y}});
    case 2:
        if (p.y < limits.ymin) return {};
        p.y -= difference;
        return MoveTo(p, {{PreferenceKeys::yaxisOf(bus), p.y}});
    case 3:
        if (p.z > limits.zmax) return {};
        p.z += difference;
        return MoveTo(p, {{PreferenceKeys::zaxisOf(bus), p.z}});
    case 4:
        if (p.z < limits.zmin) return {};
        p.z -= difference;
        return MoveTo(p, {{PreferenceKeys::zaxisOf(bus), p.z}});
    case 5: {
        SeatPlan plan = MoveTo(defaultPosition, {{PreferenceKeys::zaxisOf(bus), defaultPosition.z},
                                                 {PreferenceKeys::yaxisOf(bus), defaultPosition.y}});
        // MoveTo marks its plans as repeating, but returning to a fixed position is done once.
        plan.repeats = false;
        return plan;
    }
    case 6:
        // The limit is compared with the seat's rotation, while the step is applied to the
        // dummy's.
        if (pose.seatRotation.x < limits.xRotateMin) return {};
        return Pitch(pose, -kPitchStepDegrees, bus);
    case 7:
        if (pose.seatRotation.x > limits.xRotateMax) return {};
        return Pitch(pose, kPitchStepDegrees, bus);
    case 8: {
        SeatPlan plan;
        plan.motion = SeatPlan::Motion::Turn;
        plan.turnDummyWithSeat = true;
        plan.duration = kTurnSeconds;
        plan.stored = {{PreferenceKeys::xrotationOf(bus), 0.0f}};
        return plan;
    }
    default:
        // Unknown actions get the same empty plan as a step refused at its limit.
        return {};
    }
}

} // namespace vantorra
