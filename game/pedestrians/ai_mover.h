#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace vt {
class Rigidbody;
}

namespace vantorra {

// Walks a pedestrian back and forth along `Points`: each physics step it turns about the vertical
// to face the current point and walks towards it at `speed`; within a metre of it, it takes the
// next point, turning back at either end. A body that is not kinematic is walked by its velocity.
class AIMover : public vt::Component {
    VT_COMPONENT(AIMover)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void Play() { Move = true; }
    void Pause();

    // The turn-back rule: the index after `i` and the new direction, for a route of `count` points.
    static void NextPoint(int count, int& i, bool& forward);

    static constexpr float kArrival = 1.0f; // metres
    // |dot| of two rotations closer than about half a degree.
    static constexpr float kFacingTolerance = 0.99999f;

    std::vector<vt::Ref<vt::GameObject>> Points;
    bool Move = true;
    bool forward = true;
    int i = 0;
    float speed = 1.3f; // metres per second: a stroll

    // --- Run-time state ---
    glm::vec3 targetPosition{0.0f};
    glm::vec3 direction{0.0f};
    glm::quat targetRotation{1, 0, 0, 0};

private:
    void walk(float dt);
    void setVelocity(const glm::vec3& v);

    vt::Ref<vt::Rigidbody> body_;
};

// The rotation about the vertical that faces from `from` towards `to`; `fallback` when they stand
// on one vertical line.
glm::quat FacingYaw(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback);

} // namespace vantorra
