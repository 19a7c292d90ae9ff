/*
 * Holds a body's settings and passes them, with forces and velocities, to a Bullet rigid body.
 * Enabling and disabling the component adds it to and removes it from the current PhysicsWorld.
 * Most setters store a value and then call changed(), which hands the body to the world only while
 * it is simulated. Velocity, force and torque calls go straight to the Bullet body, and do nothing
 * without one or when the body is kinematic. Position and rotation moves write only the transform,
 * from which the world later updates Bullet.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vt {
namespace {
// Bullet reads a mass of 0 as "static"; a body set to 0 keeps a tiny mass instead.
constexpr float kMinimumMass = 0.001f;
} // namespace

VT_REGISTER_COMPONENT(Rigidbody)

Rigidbody::Rigidbody() = default;
// Defined here, where Bullet's headers are included, because the unique_ptr members need complete
// types to delete what they own.
Rigidbody::~Rigidbody() = default;

void Rigidbody::Fields(FieldVisitor& f) {
    f("mass", mass_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("useGravity", useGravity_);
    f("isKinematic", isKinematic_);
    f("constraints", constraints_);
    f("continuousCollision", continuous_);
    f("centerOfMass", centerOfMass_);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->addBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->removeBody(*this);
}

// Outside the simulation the new value just stays in its member. Inside it a current world must
// exist, as the pointer is used unchecked.
void Rigidbody::changed() {
    if (inSimulation_) PhysicsWorld::Current()->bodyChanged(*this);
}

void Rigidbody::updateMassProperties() {
    if (!body_) return;
    // Bullet does not move a body of mass 0 by forces, which is what a kinematic body needs. A
    // dynamic body with mass_ 0 gets 0.001 here.
    const float m = isKinematic_ ? 0.0f : std::max(mass_, kMinimumMass);
    btVector3 inertia(0, 0, 0);
    if (m > 0) {
        // Without child shapes there are no bounds to derive inertia from, so a solid sphere
        // stands in: 0.4 * m * 0.5², which for 10 kg is 1 on each axis.
        if (compound_ && compound_->getNumChildShapes() > 0)
            compound_->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.4f * m * 0.25f); // a 0.5 m sphere
    }
    body_->setMassProps(m, inertia);
    // Bullet caches the inverse inertia in world axes, so it must be rebuilt after the local
    // values change.
    body_->updateInertiaTensor();
}

// Negative input is stored as 0, and mass() then reports 0 although the simulation uses
// kMinimumMass.
void Rigidbody::setMass(float kilograms) {
    kilograms = std::max(kilograms, 0.0f);
    if (kilograms == mass_) return;
    mass_ = kilograms;
    changed();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    changed();
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    changed();
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    changed();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    changed();
}

void Rigidbody::setConstraints(int constraints) {
    constraints_ = constraints;
    changed();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    // Only the three rotation bits change: with FreezePositionY (4) set, freezing gives 4 | 112 =
    // 116, and unfreezing gives 4 again.
    setConstraints(freeze ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

void Rigidbody::setContinuousCollision(bool on) {
    continuous_ = on;
    changed();
}

void Rigidbody::setNeverSleep(bool on) {
    neverSleep_ = on;
    changed();
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    syncedVersion_ = 0; // the body's frame moves: placed again before the next step
    // Bullet keeps a body's origin at its centre of mass, so the child shapes' offsets shift along
    // with it.
    for (Collider* c : children_)
        c->syncedVersion_ = 0;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    // In the simulation this is Bullet's pose, which lags behind a transform changed by hand until
    // the world pushes it.
    if (body_ && inSimulation_) return ToGlm(body_->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // A zero velocity does not wake a sleeping body.
    if (glm::dot(v, v) > 0) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0) body_->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return glm::vec3(0.0f);
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes and
    // returns v + w × r. With v = 0, w = (0, 2, 0) and r = (1, 0, 0) the result is (0, 0, -2).
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || !inSimulation_ || isKinematic_) return;
    // Must be the same floored mass that updateMassProperties gives Bullet, or the mass-free modes
    // would not cancel it. For 2 kg, an acceleration of 3 is applied as 6 N, which Bullet divides
    // back to 3.
    const float m = std::max(mass_, kMinimumMass);
    body_->activate(true);
    switch (mode) {
    case ForceMode::Force:
        body_->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        body_->applyCentralForce(ToBt(force * m));
        break;
    case ForceMode::Impulse:
        body_->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        body_->applyCentralImpulse(ToBt(force * m));
        break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!body_ || !inSimulation_ || isKinematic_) return;
    const float m = std::max(mass_, kMinimumMass);
    // Bullet wants the point relative to the centre of mass; the further the force's line passes
    // from that centre, the more it also turns the body.
    const btVector3 offset = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    body_->activate(true);
    switch (mode) {
    case ForceMode::Force:
        body_->applyForce(ToBt(force), offset);
        break;
    case ForceMode::Acceleration:
        body_->applyForce(ToBt(force * m), offset);
        break;
    case ForceMode::Impulse:
        body_->applyImpulse(ToBt(force), offset);
        break;
    case ForceMode::VelocityChange:
        body_->applyImpulse(ToBt(force * m), offset);
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || !inSimulation_ || isKinematic_) return;
    body_->activate(true);
    // The mass-free modes scale by the inertia, so every axis turns alike.
    auto byInertia = [this](const glm::vec3& t) {
        // The inertia is diagonal only in the body's own axes, so the torque is rotated into them,
        // divided by the inverse inertia and rotated back. With an inverse of 0.5, 3 becomes 6,
        // which turns the body at 3 again. An axis with inverse 0 cannot turn and gets 0 instead
        // of a division by zero.
        btVector3 inverse = body_->getInvInertiaDiagLocal();
        btVector3 local = body_->getWorldTransform().getBasis().transpose() * ToBt(t);
        for (int i = 0; i < 3; ++i)
            local[i] = inverse[i] > 0 ? local[i] / inverse[i] : 0;
        return body_->getWorldTransform().getBasis() * local;
    };
    switch (mode) {
    case ForceMode::Force:
        body_->applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        body_->applyTorque(byInertia(torque));
        break;
    case ForceMode::Impulse:
        body_->applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        body_->applyTorqueImpulse(byInertia(torque));
        break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    transform().setPosition(position);
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
    transform().setRotation(rotation);
}

void Rigidbody::Sleep() {
    if (body_ && !isKinematic_ && !neverSleep_) {
        // Clearing the velocities first keeps the body from resuming its old motion when it wakes.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && inSimulation_ && !body_->isActive();
}

} // namespace vt
