#pragma once

#include "engine/core/engine.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace vt {

class Collider;
class ContactTracker;
class Rigidbody;

// The Bullet world of an engine. Each engine physics step is exactly one Bullet step of the fixed
// delta time (no accumulator inside Bullet):
//   1. poses changed by hand since the last step are pushed to Bullet,
//   2. Bullet steps once (vehicles and other actions run inside it),
//   3. dynamic bodies write their poses back to their transforms,
//   4. touching pairs are compared with the last step's and the contact calls are delivered.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the current engine, or null without one.
    static PhysicsWorld* Current();

    void physicsStep(float dt) override;

    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }
    ContactTracker& contacts() { return *contacts_; }
    std::uint64_t stepCount() const { return steps_; }

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // Pushes poses changed by hand to Bullet now (queries see the last step's poses otherwise).
    void syncTransforms();

    // Called by the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider, bool endContacts);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    Rigidbody* findBodyFor(const Collider& collider) const;
    void attach(Collider& collider);
    void detach(Collider& collider);
    void ensureShape(Collider& collider);
    void placeStandalone(Collider& collider);
    bool updateChildPose(Collider& collider);
    void applyBodyState(Rigidbody& body);
    void placeBody(Rigidbody& body);
    void refreshLayer(Collider& collider);
    // Takes an object out of the broadphase and back, which drops its pairs and asks the pair
    // filter afresh for every object it overlaps.
    void reenterBroadphase(Collider& collider);
    void reenterBroadphase(Rigidbody& body);
    void pushTransforms();
    void pullTransforms();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::array<std::uint32_t, 32> layerMasks_;
    std::uint64_t steps_ = 0;
    PhysicsWorld* previous_ = nullptr;
};

} // namespace vt
