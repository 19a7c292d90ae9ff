#pragma once

#include "engine/core/bounds.h"
#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace vt {

class Rigidbody;

// What the broadphase filter knows of a Bullet object: the collider it stands for (null for a
// rigid body's compound) and the body it moves with.
struct PhysicsProxy {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool bodiesOnly = false; // a trigger that never meets the static scenery
};

// The collider behind one side of a contact or query hit: a standalone object is its collider;
// in a body's compound the child index names it.
Collider* ResolveCollider(const PhysicsProxy* proxy, int childIndex);

// Base of box, sphere, capsule and mesh colliders. A solid collider that belongs to a rigid body
// (on its object or below it) becomes part of that body's compound shape; triggers and colliders
// without a body are Bullet objects of their own. Colliders join the simulation in OnEnable and
// leave it in OnDisable; leaving ends every contact they had, with the exit calls.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // A trigger that reports only colliders moving with a body, never the static scenery: a zone
    // carried by a vehicle then costs nothing against the ground it slides over. Set before the
    // collider joins the simulation.
    bool reportsBodiesOnly = false;
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_; }
    bool inSimulation() const { return inSimulation_; }
    // World-space box around the collider as Bullet last placed it.
    Bounds bounds() const;

    // The collider's shape at the given world scale, centred on its own origin (center excluded).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Where the shape sits in world space: the object's pose moved by the scaled center.
    glm::vec3 shapePosition() const;
    glm::quat shapeRotation() const;

    // Bullet handles, for the physics world and queries.
    btCollisionObject* bulletObject() const { return object_.get(); }
    btCollisionShape* bulletShape() const { return shape_.get(); }
    const PhysicsProxy& proxy() const { return proxy_; }

protected:
    // Derived classes call this when a field that shapes the collider changes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    bool inSimulation_ = false;
    Rigidbody* body_ = nullptr;
    int childIndex_ = -1; // in the body's compound
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // standalone (trigger or static) only
    glm::vec3 shapeScale_{0.0f};
    bool shapeDirty_ = true;
    std::uint64_t syncedVersion_ = 0;
    const Transform* syncedParent_ = nullptr;
    glm::vec3 childPosition_{0.0f}; // pose relative to the body's frame
    glm::quat childRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    PhysicsProxy proxy_;
};

} // namespace vt
