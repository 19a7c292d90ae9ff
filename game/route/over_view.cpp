/*
 * Chooses in each LateUpdate what the preview camera does: orbit the objective, the player or a
 * point of interest, or ease back to its resting place on the rig. The zone check runs first, as
 * it supplies the point to orbit. The flight controller steers the rest from outside, through
 * AdjustFieldOfView and the intermediatePoint flag.
 */
#include "game/route/over_view.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/route/inter_mediate_points_for_preview.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorra {

void OverView::Fields(vt::FieldVisitor& f) {
    f("player", player);
    f("camera", camera);
    f("cam", cam);
    f("range", range);
    f("rotationRadius", rotationRadius);
    f("rotationSpeed", rotationSpeed);
    f("zoneRadius", zoneRadius);
}

// The local pose the camera has here is the resting place LateUpdate later eases it back to.
void OverView::Start() {
    if (!camera) return;
    initialRotation_ = camera->transform().localRotation();
    initialPosition_ = camera->transform().localPosition();
}

void OverView::SetTarget(const glm::vec3& target) {
    Target = target;
    hasTarget = true;
}

// During a pause the view narrows at a fixed rate of 1, whatever the caller asks for.
void OverView::AdjustFieldOfView(bool focus, float f) {
    if (intermediatePoint)
        Further(false, 1);
    else
        Further(focus, f);
}

void OverView::Further(bool focus, float f) {
    if (!cam) return;
    const float goal = focus ? kWideFieldOfView : kNarrowFieldOfView;
    // At speed 0.5 and a 0.016 s frame the share is 0.04, so a view of 60 degrees widens by 1.6
    // towards 100. The clamp prevents overshoot on long frames.
    const float share = std::clamp(f * 5 * vt::Time::deltaTime(), 0.0f, 1.0f);
    cam->fieldOfView += (goal - cam->fieldOfView) * share;
}

void OverView::RotateAround(const glm::vec3& p, float v) {
    if (!camera) return;
    vt::Transform& ct = camera->transform();
    const glm::vec3 at = ct.position();
    // A new orbit takes its first angle from where the camera already is, so it starts without a
    // jump. atan2 of x over z pairs with sin for x and cos for z below.
    if (once) {
        angleToTarget = glm::degrees(std::atan2(at.x - p.x, at.z - p.z));
        once = false;
    }
    angleToTarget += vt::Time::deltaTime() * v;
    const float a = glm::radians(angleToTarget);
    const glm::vec3 goal(p.x + rotationRadius * std::sin(a), at.y, p.z + rotationRadius * std::cos(a));
    ct.setPosition(at + (goal - at) * kFollowShare);
    ct.LookAt(p);
}

// The rig's zone entering a point of interest: each entry shows it (once per level, which the point
// keeps) and makes it the point the camera circles while pausing.
void OverView::passPointsOfInterest() {
    const glm::vec3 here = transform().position();
    for (InterMediate_Points_For_Preview* point : InterMediate_Points_For_Preview::All()) {
        const bool inside = glm::distance(point->transform().position(), here) < zoneRadius;
        auto it = std::find(inside_.begin(), inside_.end(), point->instanceId());
        if (inside && it == inside_.end()) {
            inside_.push_back(point->instanceId());
            // Set before Preview is called, so the point is already known if that call begins a
            // pause.
            intermediateTarget = &point->gameObject();
            point->Preview();
        } else if (!inside && it != inside_.end()) {
            inside_.erase(it);
        }
    }
}

void OverView::LateUpdate() {
    passPointsOfInterest();
    const glm::vec3 here = transform().position();
    // A missing objective or player counts as endlessly far, which keeps its branch below from
    // being taken.
    const float far = std::numeric_limits<float>::max();
    targetdistance = hasTarget ? glm::distance(here, Target) : far;
    playerdistance = player ? glm::distance(here, player->transform().position()) : far;
    const float r = static_cast<float>(range);
    if (targetdistance < r) {
        RotateAround(Target, -rotationSpeed);
    } else if (playerdistance < r) {
        RotateAround(player->transform().position(), rotationSpeed);
    } else if (!intermediatePoint) {
        if (camera) {
            vt::Transform& ct = camera->transform();
            ct.setLocalRotation(glm::slerp(ct.localRotation(), initialRotation_, kFollowShare));
            ct.setLocalPosition(ct.localPosition() + (initialPosition_ - ct.localPosition()) * kFollowShare);
        }
        targetXPos = 0;
        targetZPos = 0;
        // Lets the next orbit take its starting angle afresh.
        once = true;
    } else if (intermediateTarget) {
        RotateAround(intermediateTarget->transform().position(), -rotationSpeed);
    }
}

VT_REGISTER_COMPONENT(OverView)

} // namespace vantorra
