/*
 * Smooths the steering input in two stages and feeds them to the driver's animator and the
 * steering wheel. Start takes the starting values and the wheel's rest rotation; Update then hands
 * Follow the input each frame, or 0 when no vehicle was found.
 */
#include "game/vehicle/stering_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace vantorra {

namespace {
float MoveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
} // namespace

void SteringController::Fields(vt::FieldVisitor& f) {
    f("animator", animator);
    f("steeringWheel", steeringWheel);
    f("speed", speed);
    f("turnDegrees", turnDegrees);
}

void SteringController::Start() {
    vehicle_ = gameObject().GetComponentInParent<vt::VehicleController>();
    if (animator) {
        P1 = animator->GetFloat("Blend");
        P2 = animator->GetFloat("Blendd");
    }
    if (steeringWheel) wheelRest_ = steeringWheel->transform().localRotation();
}

void SteringController::Follow(float input, float deltaTime) {
    steerInput = std::clamp(input, -1.0f, 1.0f);
    const float step = speed * deltaTime;
    // P1 chases the size of P2 as the frame before left it, so this runs before P2 moves.
    P1 = MoveTowards(P1, steerInput < 0 ? -P2 : P2, step);
    // At speed 0.5 and 0.02 s a frame the step is 0.01: full input from rest writes 0 this frame
    // and 0.01 the next.
    const float delayed = P2;
    if (animator) {
        animator->SetFloat("Blend", P1);
        animator->SetFloat("Blendd", delayed);
    }
    P2 = MoveTowards(P2, steerInput, step);
    // Turned from the rest rotation, not the current one, so the turns do not add up.
    if (steeringWheel)
        steeringWheel->transform().setLocalRotation(
            wheelRest_ * glm::angleAxis(glm::radians(-delayed * turnDegrees), glm::vec3(0, 0, 1)));
}

void SteringController::Update() {
    Follow(vehicle_ ? vehicle_->steerInput : 0.0f, vt::Time::deltaTime());
}

VT_REGISTER_COMPONENT(SteringController)

} // namespace vantorra
