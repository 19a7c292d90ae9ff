#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>

namespace vt {
class Animator;
class VehicleController;
} // namespace vt

namespace vantorra {

// The driver's hands on the steering wheel of the player's bus. "Blendd" follows the steering
// input with a delay and "Blend" follows its size, both moving at most `speed` per second; the
// wheel, with the hands on its rim, turns by "Blendd" x `turnDegrees` about its own axis.
class SteringController : public vt::Component {
    VT_COMPONENT(SteringController)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // One frame of the two smoothed values for a steering input (clamped to [-1, 1]).
    void Follow(float input, float deltaTime);

    vt::Ref<vt::Animator> animator;
    vt::Ref<vt::GameObject> steeringWheel;
    float P1 = 0, P2 = 0;
    float speed = 0.5f;
    float steerInput = 0;
    float turnDegrees = 120;

private:
    vt::VehicleController* vehicle_ = nullptr;
    glm::quat wheelRest_{1, 0, 0, 0};
};

} // namespace vantorra
