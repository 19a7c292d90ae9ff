/*
 * Carries an object along a polyline by accumulating distance and placing the object at that
 * distance. advance() does the work, called from either the physics step or the frame update,
 * handles the path's ends and passes the travel direction to face(), which turns the object at a
 * limited rate.
 */
#include "engine/path/path_mover.h"

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>

namespace vt {

VT_REGISTER_COMPONENT(PathMover, [](Operations<PathMover>& ops) {
    ops("StartMoving", &PathMover::StartMoving)("Pause", &PathMover::Pause)("Resume", &PathMover::Resume);
})

void PathMover::Fields(FieldVisitor& f) {
    f("speed", speed);
    f("turnSpeed", turnSpeed);
    f("faceDirection", faceDirection);
    f("playOnStart", playOnStart);
    f("atEnd", atEnd);
    f("path", pathObject);
}

void PathMover::Start() {
    // A path set before Start takes precedence over pathObject.
    if (line_.empty() && pathObject) SetPath(*pathObject);
    if (playOnStart && !line_.empty() && !moving_ && !finished_) StartMoving();
}

// Leaves moving_ alone, so a mover under way carries on from the start of the new path.
void PathMover::SetPath(std::vector<glm::vec3> points) {
    line_ = Polyline(std::move(points));
    distance_ = 0;
    backwards_ = false;
    finished_ = false;
}

void PathMover::SetPath(const GameObject& object) {
    SetPath(WaypointsOf(object));
}

void PathMover::StartMoving() {
    distance_ = 0;
    backwards_ = false;
    finished_ = false;
    moving_ = !line_.empty();
    if (moving_) transform().setPosition(line_.pointAt(0));
}

void PathMover::Resume() {
    // A finished mover stays put until StartMoving or SetPath resets it.
    if (!line_.empty() && !finished_) moving_ = true;
}

void PathMover::FixedUpdate() {
    if (GetComponent<Rigidbody>()) advance(Time::fixedDeltaTime());
}

void PathMover::Update() {
    if (!GetComponent<Rigidbody>()) advance(Time::deltaTime());
}

void PathMover::advance(float dt) {
    if (!moving_ || line_.empty() || dt <= 0) return;
    const float length = line_.length();
    distance_ += (backwards_ ? -1.0f : 1.0f) * speed * dt;
    bool ended = false;
    if (distance_ >= length || distance_ <= 0) {
        ended = true;
        switch (atEnd) {
        case PathEnd::Stop:
            distance_ = std::clamp(distance_, 0.0f, length);
            moving_ = false;
            finished_ = true;
            break;
        case PathEnd::Loop:
            // With length 10, a distance of 10.5 wraps to 0.5.
            distance_ = std::fmod(std::max(distance_, 0.0f), length);
            break;
        case PathEnd::PingPong:
            // Reflects the overshoot: with length 10, 10.5 becomes 9.5 going back, and -0.5
            // becomes 0.5 going forward.
            distance_ = distance_ >= length ? 2 * length - distance_ : -distance_;
            backwards_ = !backwards_;
            break;
        }
    }
    // Nothing but this mover changed the transform since its last turn, nor its parent.
    const bool untouched = transform().version() == turnedVersion_;
    transform().setPosition(line_.pointAt(distance_));
    if (faceDirection) face(line_.directionAt(distance_) * (backwards_ ? -1.0f : 1.0f), dt, untouched);
    // Emitted last, so a handler that restarts the mover or swaps its path is not overwritten by
    // this step.
    if (ended) reachedEnd.emit();
}

void PathMover::face(const glm::vec3& direction, float dt, bool untouched) {
    glm::vec3 flat(direction.x, 0, direction.z);
    // A vertical direction has no heading, so the rotation is kept.
    if (glm::length(flat) < 1e-4f) return;
    glm::quat target = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
    glm::quat current = transform().rotation();
    // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
    // range.
    float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(current, target)))));
    float step = turnSpeed * dt;
    // At 360 degrees per second and a dt of 0.02 the step is 7.2 degrees, so a 90 degree turn
    // advances by a fraction of 0.08.
    const glm::quat turned =
        turnSpeed <= 0 || angle <= step ? target : glm::slerp(current, target, step / angle);
    // The same rotation written again would store what is stored already (a straight stretch).
    if (!untouched || std::memcmp(&turned, &turnedTo_, sizeof turned) != 0) transform().setRotation(turned);
    turnedTo_ = turned;
    // Recorded even when the write was skipped, so this step's setPosition counts as the mover's
    // own change.
    turnedVersion_ = transform().version();
}

} // namespace vt
