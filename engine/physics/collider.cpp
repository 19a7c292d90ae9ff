/*
 * Holds the settings that colliders share and passes changes on to the current PhysicsWorld.
 * Enabling and disabling add and remove the collider; while it is in the simulation, the setters
 * other than setCenter report through colliderChanged, with true only when the trigger flag flips.
 * ResolveCollider leads from a Bullet hit back to a collider, and bounds reads the box from
 * wherever the shape currently lives.
 */
#include "engine/physics/collider.h"

#include "engine/physics/mesh_ray_window.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace vt {

Collider::Collider() = default;
Collider::~Collider() {
    // MeshRayWindow::bind recognises a mesh by address, and a new shape may reuse a freed one, so
    // the version must move when a concave shape dies. shape_ is still alive here, since members
    // are destroyed after this body.
    if (shape_ && shape_->isConcave()) MeshRayWindow::MeshShapesChanged();
}

void Collider::Fields(FieldVisitor& f) {
    f("isTrigger", isTrigger_);
    f("reportsBodiesOnly", reportsBodiesOnly);
    f("center", center_);
    f("friction", friction_);
    f("bounciness", bounciness_);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->addCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Solid and trigger contacts are different pairs: the old ones end with their exit calls.
    if (inSimulation_) PhysicsWorld::Current()->colliderChanged(*this, true);
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    syncedVersion_ = 0; // placed again before the next step
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    if (inSimulation_) PhysicsWorld::Current()->colliderChanged(*this, false);
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (inSimulation_) PhysicsWorld::Current()->colliderChanged(*this, false);
}

void Collider::shapeChanged() {
    shapeDirty_ = true;
    if (inSimulation_) PhysicsWorld::Current()->colliderChanged(*this, false);
}

glm::vec3 Collider::shapePosition() const {
    return transform().TransformPoint(center_);
}
glm::quat Collider::shapeRotation() const {
    return transform().rotation();
}

Collider* ResolveCollider(const PhysicsProxy* proxy, int childIndex) {
    if (!proxy) return nullptr;
    if (proxy->collider) return proxy->collider;
    if (!proxy->body) return nullptr;
    const auto& children = proxy->body->colliders();
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
        return children[static_cast<std::size_t>(childIndex)];
    // An index outside the list still resolves when the body has a single collider; with several
    // it would be ambiguous, so the result is null.
    return children.size() == 1 ? children.front() : nullptr;
}

Bounds Collider::bounds() const {
    btVector3 min(0, 0, 0), max(0, 0, 0);
    if (object_ && object_->getBroadphaseHandle()) {
        shape_->getAabb(object_->getWorldTransform(), min, max);
    } else if (body_ && childIndex_ >= 0 && body_->bulletBody()) {
        // Inside a compound the shape's world pose is the body's pose times the pose kept relative
        // to the body.
        btTransform world =
            body_->bulletBody()->getWorldTransform() *
            btTransform(btQuaternion(childRotation_.x, childRotation_.y, childRotation_.z, childRotation_.w),
                        btVector3(childPosition_.x, childPosition_.y, childPosition_.z));
        shape_->getAabb(world, min, max);
    } else {
        // Without a placed Bullet object there is no box to read, so a zero-size one marks the
        // shape's position.
        glm::vec3 p = shapePosition();
        return Bounds(p, glm::vec3(0.0f));
    }
    return Bounds::FromMinMax({min.x(), min.y(), min.z()}, {max.x(), max.y(), max.z()});
}

} // namespace vt
