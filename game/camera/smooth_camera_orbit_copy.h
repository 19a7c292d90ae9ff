#pragma once

#include "engine/core/component.h"
#include "game/camera/primary_pointer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vantorra {

// Orbits its camera around a target: a drag with the primary pointer turns it, the wheel (or a
// middle-button drag with left Alt and left Control held) zooms, and left alone for `autoRotate`
// seconds it slowly turns by itself. The bus's orbit view; showroom and menu backdrops place it too.
//   { "type": "SmoothCameraOrbitCopy", "target": "/Bus", "targetOffset": [0, -1.5, 0], "distance": 14 }
class SmoothCameraOrbitCopy : public vt::Component {
    VT_COMPONENT(SmoothCameraOrbitCopy)
public:
    // The steps count this fixed time where a frame time would be expected.
    static constexpr float kStep = 0.02f;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    vt::Ref<vt::GameObject> target;
    glm::vec3 targetOffset{0.0f};
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float zoomDampening = 5;
    // Idle seconds (counted in fixed steps) before the camera turns by itself; 0 or less: never.
    float autoRotate = 1;
    float autoRotateSpeed = 0.1f;

    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    float idleTimer = 0;
    float idleSmooth = 0;

private:
    void Init();
    void Turn(float dampening);

    glm::quat currentRotation_{1, 0, 0, 0};
    glm::quat desiredRotation_{1, 0, 0, 0};
    glm::quat rotation_{1, 0, 0, 0};
    glm::vec3 position_{0.0f};
    PrimaryPointer pointer_;
};

} // namespace vantorra
