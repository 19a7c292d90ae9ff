#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

namespace vantorra {

// Jitters its object's local position around where it stood when enabled, within `shakeAmount`
// across the object's own x and y, stepping every 0.02 s towards a shake target that changes each
// time `count` reaches `smooth`. Limited, it stops after `duration`; otherwise it runs until the
// object is disabled.
class CameraShake : public vt::Component {
    VT_COMPONENT(CameraShake)
public:
    static constexpr float kStepSeconds = 0.02f;
    // What `count` and the elapsed time gain per step.
    static constexpr float kStepCount = 0.05f;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override { shaking_ = false; }

    float smooth = 1;
    float speed = 0.5f;
    float shakeAmount = 0.7f;
    float duration = 1;
    bool Limited = false;

    float count = 0;
    float elapsed = 0;
    glm::vec3 shakeTarget{0.0f};
    glm::vec3 originalPos{0.0f};

    // Whether a shake loop is running.
    bool shaking() const { return shaking_; }

private:
    vt::Task Shake();
    void pickTarget();
    // One step towards the shake target by this fraction; a new target once `count` reaches `smooth`.
    void step(float fraction);

    bool shaking_ = false;
};

} // namespace vantorra
