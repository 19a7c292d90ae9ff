/*
 * Moves a walker along its points, one physics step at a time. FixedUpdate calls walk while Move
 * is set; walk either hands over to NextPoint on arrival or turns and steps towards the current
 * point, by velocity for a simulated body and by position otherwise.
 */
#include "game/pedestrians/ai_mover.h"

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vantorra {

glm::quat FacingYaw(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback) {
    const glm::vec3 flat{to.x - from.x, 0, to.z - from.z};
    if (glm::dot(flat, flat) < 1e-8f) return fallback;
    // A yaw of zero faces +Z, hence x before z: a target straight along +X gives 90 degrees.
    return glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0));
}

void AIMover::Fields(vt::FieldVisitor& f) {
    f("Points", Points);
    f("Move", Move);
    f("forward", forward);
    f("i", i);
    f("speed", speed);
}

void AIMover::Awake() {
    body_ = GetComponent<vt::Rigidbody>();
}

// With three points the index runs 0, 1, 2, 1, 0, and forward flips on reaching either end. A
// route of fewer than two points stays at 0.
void AIMover::NextPoint(int count, int& i, bool& forward) {
    if (count < 2) {
        i = 0;
        return;
    }
    i += forward ? 1 : -1;
    if (i >= count - 1) {
        i = count - 1;
        forward = false;
    } else if (i <= 0) {
        i = 0;
        forward = true;
    }
}

void AIMover::FixedUpdate() {
    if (Move) walk(vt::Time::fixedDeltaTime());
}

void AIMover::OnDisable() {
    setVelocity(glm::vec3(0.0f));
}

void AIMover::Pause() {
    Move = false;
    // With Move off walk no longer sets the velocity, so the body would drift on with its last
    // one.
    setVelocity(glm::vec3(0.0f));
}

void AIMover::walk(float dt) {
    const int count = static_cast<int>(Points.size());
    if (count == 0) return;
    i = std::clamp(i, 0, count - 1);
    if (!Points[static_cast<std::size_t>(i)]) return;
    vt::Transform& own = transform();
    const glm::vec3 here = own.position();
    targetPosition = Points[static_cast<std::size_t>(i)]->transform().position();
    // Height is left out, so a point above or below the walker's origin can still be reached.
    const glm::vec3 flat{targetPosition.x - here.x, 0, targetPosition.z - here.z};
    if (glm::length(flat) <= kArrival) {
        NextPoint(count, i, forward);
        return;
    }
    targetRotation = FacingYaw(here, targetPosition, own.rotation());
    // Cannot be a zero vector here, as the flat distance alone is over a metre.
    direction = glm::normalize(targetPosition - here);
    // Turning only when the heading is off by more than a hair spares the body a pose change
    // (and the physics a re-sync) on every step of a straight walk.
    const bool turned = std::abs(glm::dot(targetRotation, own.rotation())) < kFacingTolerance;
    if (body_ && !body_->isKinematic()) {
        if (turned) body_->MoveRotation(targetRotation);
        setVelocity(direction * speed);
    } else {
        if (turned) own.setRotation(targetRotation);
        // The step is capped at the distance left, so a long step cannot overshoot. At 1.3 m/s and
        // 0.02 s it is 0.026 m.
        own.setPosition(here + direction * std::min(speed * dt, glm::length(targetPosition - here)));
    }
}

void AIMover::setVelocity(const glm::vec3& v) {
    if (body_ && !body_->isKinematic() && body_->inSimulation()) body_->setVelocity(v);
}

VT_REGISTER_COMPONENT(AIMover, [](vt::Operations<AIMover>& ops) {
    ops("Play", &AIMover::Play);
    ops("Pause", &AIMover::Pause);
})

} // namespace vantorra
