#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace vt {
class ParticleSystem;
}

namespace vantorra {

// A driver's-seat camera that the player turns by dragging one finger (or the mouse) over the
// open view, within its angle limits; after `time_` seconds without a drag it turns back to where
// it started. Every `fireRate` seconds it looks straight up for a roof: rain drops on the
// windscreen and the falling weather only under open sky.
class InteriorCam : public vt::Component {
    VT_COMPONENT(InteriorCam)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Looks up for `rayCastlength`: open sky switches the windscreen rain on, a roof off.
    void RoofCheck();

    // Up-down and left-right angle limits, degrees.
    float xmin = -20, xmax = 20;
    float ymin = -60, ymax = 60;
    float sensitivity = 120;
    float time_ = 3;
    std::vector<vt::Ref<vt::ParticleSystem>> partical;
    float fireRate = 1;
    float rayCastlength = 50;

    glm::quat InitialPosition{1, 0, 0, 0};
    float xRotation = 0; // up-down
    float yRotation = 0; // left-right
    bool FingerDragging = false;
    bool tapping = false;
    float count = 0;
    float nextFire = 0;

private:
    void followTouch();
    void drag(glm::vec2 position);
    void returnToStart();
    void setEmission(bool on);
    // The first solid collider above that is not part of this camera's own bus.
    const vt::GameObject* roofAbove() const;

    float startXRotation_ = 0;
    float startYRotation_ = 0;
    glm::vec2 dragStart_{0.0f};
    float dragStartX_ = 0;
    float dragStartY_ = 0;
};

} // namespace vantorra
