#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace vt {
class Camera;
}

namespace vantorra {

// The preview camera's behaviour on the rig: it widens its view while the rig speeds up and
// narrows it while it slows down, circles the bus or the objective when the rig is near either
// end and the point of interest it pauses at, and otherwise eases back to its place on the rig.
class OverView : public vt::Component {
    VT_COMPONENT(OverView)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    void AdjustFieldOfView(bool focus, float f);
    // Moves the field of view towards 100 degrees (focus) or 60 by f·5·Δt.
    void Further(bool focus, float f);
    void SetTarget(const glm::vec3& target);
    // The orbit of point p at v degrees a second.
    void RotateAround(const glm::vec3& p, float v);

    static constexpr float kWideFieldOfView = 100;
    static constexpr float kNarrowFieldOfView = 60;
    // Share of the way to its goal the camera moves each frame.
    static constexpr float kFollowShare = 0.2f;

    vt::Ref<vt::GameObject> player;
    glm::vec3 Target{0.0f};
    bool hasTarget = false;
    vt::Ref<vt::GameObject> intermediateTarget;
    vt::Ref<vt::GameObject> camera;
    vt::Ref<vt::Camera> cam;
    int range = 20;
    float rotationRadius = 10;
    float rotationSpeed = 16;
    float angleToTarget = 0;
    float targetXPos = 0;
    float targetZPos = 0;
    float targetdistance = 0;
    float playerdistance = 0;
    bool once = true;
    bool intermediatePoint = false;
    // Metres within which the rig passes through a point of interest.
    static constexpr float kZoneRadius = 6;
    float zoneRadius = kZoneRadius;

private:
    void passPointsOfInterest();
    std::vector<std::uint64_t> inside_; // the points of interest the zone is in
    glm::quat initialRotation_{1, 0, 0, 0};
    glm::vec3 initialPosition_{0.0f};
};

} // namespace vantorra
