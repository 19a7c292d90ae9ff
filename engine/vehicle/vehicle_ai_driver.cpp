/*
 * Drives a vehicle along a line of points by writing its controller's inputs on each physics step.
 * FixedUpdate advances the progress, steers at a point further on, then aims for the lowest of
 * three speeds: what the path allows, what keeps the distance to a body in front, and the
 * vehicle's maximum. along_ and segment_ describe the same progress and must be reset together.
 * The helpers work in metres per second, the controller and speedLimit in km/h.
 */
#include "engine/vehicle/vehicle_ai_driver.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(VehicleAIDriver)

void VehicleAIDriver::Fields(FieldVisitor& f) {
    f("path", pathObject);
    f("speedLimit", speedLimit);
    f("loop", loop);
    f("lookAhead", lookAhead);
    f("stopDistance", stopDistance);
    f("lateralAcceleration", lateralAcceleration);
    f("braking", braking);
    f("keepDistance", keepDistance);
}

void VehicleAIDriver::OnEnable() {
    if (auto* vc = GetComponent<VehicleController>()) {
        wasPlayerControlled_ = vc->playerControlled;
        vc->playerControlled = false;
    }
    // A line that is already set is kept, so enabling the driver again resumes its progress.
    if (line_.empty() && pathObject) SetPath(*pathObject);
}

void VehicleAIDriver::OnDisable() {
    if (auto* vc = GetComponent<VehicleController>()) {
        vc->playerControlled = wasPlayerControlled_;
        vc->fuelInput = 0;
        vc->steerInput = 0;
    }
}

void VehicleAIDriver::SetPath(std::vector<glm::vec3> points) {
    line_ = Polyline(std::move(points));
    along_ = 0;
    segment_ = 0;
    finished_ = false;
}

void VehicleAIDriver::SetPath(const GameObject& object) {
    SetPath(WaypointsOf(object));
    // A looping path turns looping on, but one that does not loop leaves the setting alone.
    if (const auto* path = object.GetComponent<WaypointPath>()) loop = loop || path->loop;
}

// The highest speed from which the vehicle can still brake in time for each bend in reach and for
// the stop. At 20 m/s with braking 2 it looks 400 / 4 + 15 = 115 m ahead.
float VehicleAIDriver::targetSpeed(float speedMps) const {
    float limit = speedLimit / 3.6f;
    // Bends ahead, within the distance it takes to slow down from here (and a margin).
    const float horizon = speedMps * speedMps / (2 * braking) + 15;
    const auto& pts = line_.points();
    for (std::size_t i = segment_ + 1; i + 1 < pts.size(); ++i) {
        float ahead = line_.distanceAt(i) - along_;
        if (ahead > horizon) break;
        glm::vec3 in = pts[i] - pts[i - 1], out = pts[i + 1] - pts[i];
        in.y = out.y = 0;
        float lin = glm::length(in), lout = glm::length(out);
        // Points that coincide on the ground give no direction and would divide by zero.
        if (lin < 1e-3f || lout < 1e-3f) continue;
        float turn = std::acos(std::clamp(glm::dot(in / lin, out / lout), -1.0f, 1.0f));
        if (turn < 0.05f) continue;
        // The bend is taken as an arc that starts halfway along the shorter leg.
        float radius = 0.5f * std::min(lin, lout) / std::tan(turn * 0.5f);
        // Lateral acceleration 2 on a radius of 50 allows 10 m/s. The floor of 1 keeps a hairpin
        // from demanding a standstill.
        float corner = std::sqrt(lateralAcceleration * std::max(radius, 1.0f));
        // Adds what braking can shed before the bend: 10 m/s there, 75 m away with braking 2,
        // allows sqrt(100 + 300) = 20 now.
        limit = std::min(limit, std::sqrt(corner * corner + 2 * braking * std::max(0.0f, ahead)));
    }
    if (!loop) {
        float remaining = line_.length() - along_ - stopDistance;
        limit = std::min(limit, std::sqrt(2 * braking * std::max(0.0f, remaining)));
    }
    return limit;
}

float VehicleAIDriver::followSpeed(const VehicleController& vc, float speedMps) const {
    constexpr float kNoLimit = 1e6f;
    if (keepDistance <= 0) return kNoLimit;
    glm::vec3 ahead = transform().forward();
    ahead.y = 0;
    if (glm::length(ahead) < 1e-3f) return kNoLimit;
    ahead = glm::normalize(ahead);
    const float reach = keepDistance + 20 + speedMps * speedMps / (2 * braking);
    const glm::vec3 origin = transform().position() + glm::vec3(0, 1.5f, 0);
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, ahead, reach, Physics::AllLayers, QueryTriggers::Ignore)) {
        if (!hit.rigidbody || hit.rigidbody == vc.body()) continue;
        // Only speed along this vehicle's heading counts, so an oncoming body is treated as
        // standing.
        const float otherSpeed = std::max(0.0f, glm::dot(hit.rigidbody->velocity(), ahead));
        // The ray starts at this vehicle's middle: half its length lies before its front.
        const float gap = hit.distance - vc.wheelBase * 0.5f - 2.0f - keepDistance;
        // With no gap left this is just the other's speed.
        return otherSpeed + std::sqrt(2 * braking * std::max(0.0f, gap));
    }
    return kNoLimit;
}

void VehicleAIDriver::steer(VehicleController& vc, const glm::vec3& target) {
    glm::vec3 local = glm::inverse(transform().rotation()) * (target - transform().position());
    // The floor of 1 m keeps a very near target from dividing by almost zero.
    float distance = std::max(1.0f, glm::length(glm::vec2(local.x, local.z)));
    float alpha = std::atan2(local.x, local.z);
    // Pure pursuit: the arc through the target point, as a wheel angle for this wheelbase.
    float wheelAngle = std::atan(2 * vc.wheelBase * std::sin(alpha) / distance);
    float fade = std::clamp(vc.speed() / 100.0f, 0.0f, 1.0f);
    // With a limit of 40 degrees and highSpeedSteer 0.5, 30 degrees remain at 50 km/h.
    float maxAngle = glm::radians(vc.maxSteerAngle) * (1.0f + (vc.highSpeedSteer - 1.0f) * fade);
    vc.steerInput = std::clamp(wheelAngle / std::max(maxAngle, 1e-3f), -1.0f, 1.0f);
}

void VehicleAIDriver::FixedUpdate() {
    auto* vc = GetComponent<VehicleController>();
    if (!vc || line_.empty()) return;
    vc->playerControlled = false;
    if (finished_ || !vc->engineRunning()) {
        vc->fuelInput = 0;
        // An arrived vehicle is held by both brakes; one whose engine is off has them released.
        vc->brakeInput = finished_ ? 1.0f : 0.0f;
        vc->handbrakeInput = finished_ ? 1.0f : 0.0f;
        return;
    }
    // Progress only moves on along nearby segments, so a path that crosses itself (a loop that
    // ends where it starts) is followed in order.
    const float speedMps = vc->speed() / 3.6f;
    // Taking the larger value keeps progress from falling back when the vehicle is pushed
    // backwards.
    along_ = std::max(along_, line_.project(transform().position(), segment_, segment_ + 2));
    segment_ = line_.segmentAt(along_);
    if (loop && along_ >= line_.length() - 0.5f) {
        along_ = 0;
        segment_ = 0;
    }
    float ahead = along_ + std::max(lookAhead, speedMps * 1.1f);
    // Past the end of an open path the target runs on straight, so the steering stays steady
    // during the final metres.
    glm::vec3 target = loop                      ? line_.pointAt(std::fmod(ahead, line_.length()))
                       : ahead >= line_.length() ? line_.points().back() + line_.directionAt(line_.length()) *
                                                                               (ahead - line_.length())
                                                 : line_.pointAt(ahead);
    steer(*vc, target);

    const float wanted =
        std::min({targetSpeed(speedMps) * 3.6f, followSpeed(*vc, speedMps) * 3.6f, vc->maxSpeed()});
    const float error = wanted - vc->speed();
    // Full fuel from 6 km/h too slow. Braking starts beyond 2 km/h too fast and is full at 10; in
    // between it coasts, which avoids flickering between pedals.
    vc->fuelInput = std::clamp(error / 6.0f, 0.0f, 1.0f);
    vc->brakeInput = error < -2.0f ? std::clamp(-error / 10.0f, 0.0f, 1.0f) : 0.0f;
    // Held (a limit of nothing): it stands on the brake rather than rolling on.
    if (speedLimit <= kHoldLimit) vc->brakeInput = 1;
    vc->handbrakeInput = 0;

    const float remaining = line_.length() - along_;
    if (!loop && remaining <= stopDistance + 1.5f && vc->speed() < 1.5f) {
        finished_ = true;
        vc->fuelInput = 0;
        vc->brakeInput = 1;
        vc->handbrakeInput = 1;
        // Emitted last, so a listener may call SetPath without its reset being overwritten.
        // finished_ keeps it from firing again on the next step.
        arrived.emit();
    }
}

} // namespace vt
