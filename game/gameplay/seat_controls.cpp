/*
 * Turns a held seat button into a chain of short seat movements. adjust() reads the current local
 * pose of the seat and its dummy, lets SeatAdjustment::Plan work out the step, stores the planned
 * preferences and starts SeatMotion, which moves towards the target and calls adjust() again when
 * the plan repeats. takeFromRig() has to find a seat first, because adjust() plans nothing without
 * one.
 */
#include "game/gameplay/seat_controls.h"

#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "game/camera/camera_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/seat_adjustment.h"

#include <algorithm>

namespace vantorra {

void SeatControls::takeFromRig() {
    Camera_Manager* rig = gm_.setup().cameraRig();
    if (!rig) return;
    seat_ = rig->DriverSeat;
    dummy_ = rig->dummyrotation;
    difference_ = rig->difference;
}

// Clearing adjusting_ ends the chain, not the step under way: SeatMotion still runs to its target,
// and the repeat then does no more than click.
void SeatControls::adjust(int action) {
    Camera_Manager* rig = gm_.setup().cameraRig();
    if (adjusting_ && seat_ && rig) {
        vt::Transform& seat = seat_->transform();
        SeatPose pose{seat.localPosition(), seat.localRotation(),
                      dummy_ ? dummy_->transform().localRotation() : glm::quat(1, 0, 0, 0)};
        SeatLimits limits{rig->ymin, rig->ymax, rig->zmin, rig->zmax, rig->xRotateMin, rig->xRotateMax};
        SeatPlan plan = SeatAdjustment::Plan(action, pose, rig->DefaultPosition, limits, difference_,
                                             gm_.setup().busIndex());
        if (plan.motion != SeatPlan::Motion::None) {
            // Stored before the movement starts, so the preferences hold the planned values even
            // if the coroutine is stopped halfway.
            for (const auto& [key, value] : plan.stored)
                vt::Preferences::SetFloat(key, value);
            glm::quat dummyFrom = pose.dummyRotation;
            if (plan.motion == SeatPlan::Motion::Turn && !plan.turnDummyWithSeat && dummy_)
                dummy_->transform().setLocalRotation(plan.dummyRotation);
            // Two motions at once would both write the seat's pose in the same frame.
            gm_.StopCoroutine(VT_OP(SeatControls, SeatMotion));
            gm_.StartCoroutine(SeatMotion(action, pose.seatPosition, plan.targetPosition, pose.seatRotation,
                                          plan.targetRotation, plan.turnDummyWithSeat, dummyFrom,
                                          plan.duration, plan.motion == SeatPlan::Motion::Move, plan.repeats),
                               VT_OP(SeatControls, SeatMotion));
        }
    }
    Click();
}

vt::Task SeatControls::SeatMotion(int action, glm::vec3 from, glm::vec3 to, glm::quat rotFrom,
                                  glm::quat rotTo, bool turnDummy, glm::quat dummyFrom, float duration,
                                  bool move, bool repeats) {
    for (float t = 0; t < duration;) {
        co_await vt::NextFrame();
        t += vt::Time::deltaTime();
        if (!seat_) co_return;
        // Capped so that a long last frame lands on the target: with 0.5 s to run and t at 0.52, k
        // is 1, not 1.04.
        float k = std::min(t / duration, 1.0f);
        vt::Transform& seat = seat_->transform();
        if (move) {
            seat.setLocalPosition(glm::mix(from, to, k));
        } else {
            seat.setLocalRotation(glm::slerp(rotFrom, rotTo, k));
            if (turnDummy && dummy_) dummy_->transform().setLocalRotation(glm::slerp(dummyFrom, rotTo, k));
        }
    }
    if (repeats) adjust(action);
}

} // namespace vantorra
