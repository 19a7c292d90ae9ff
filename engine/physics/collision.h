#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace vt {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // points from the other collider towards this one
    float separation = 0;   // negative while the colliders overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component learns about a solid contact, seen from its own side: everything named here
// belongs to the other party.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if it has one
    GameObject* gameObject = nullptr;   // the other collider's object
    Transform* transform = nullptr;     // the other body's transform, else the other collider's
    glm::vec3 relativeVelocity{0.0f};   // the other party's velocity relative to this one
    glm::vec3 impulse{0.0f};            // total impulse the contact applied in the step
    std::vector<ContactPoint> contacts; // empty on exit
};

} // namespace vt
