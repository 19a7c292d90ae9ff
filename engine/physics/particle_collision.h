#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace vt {

class Collider;
class GameObject;

struct ParticleCollisionEvent {
    glm::vec3 intersection{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 velocity{0.0f}; // of the particle at impact
    Collider* collider = nullptr;
};

// Implemented by components that react to particles hitting (or being hit by) their object.
// The particle system finds its hits with the physics queries and reports them through
// DeliverParticleCollisions; components of both objects are told, each with the other object.
class ParticleCollisionReceiver {
public:
    virtual ~ParticleCollisionReceiver() = default;
    // `events` are the hits of this step between the particle system and `other`.
    virtual void OnParticleCollision(GameObject& other,
                                     const std::vector<ParticleCollisionEvent>& events) = 0;
};

void DeliverParticleCollisions(GameObject& particleSystem, GameObject& hitObject,
                               const std::vector<ParticleCollisionEvent>& events);

} // namespace vt
