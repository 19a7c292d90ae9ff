#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace vt {

enum class ForceMode {
    Force,          // continuous: newtons, over one physics step
    Acceleration,   // continuous, ignoring mass
    Impulse,        // at once: newton-seconds
    VelocityChange, // at once, ignoring mass
};

// Axes a body may not move or turn along, combined as bits.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
};

// A Bullet rigid body that moves its object. Dynamic bodies write their pose back to the transform
// after every physics step; kinematic bodies follow the transform (moving them by hand pushes
// dynamic bodies). Its solid colliders (on its object and on children without a body of their own)
// form one compound shape, whose inertia follows from the compound's bounds.
class Rigidbody : public Component {
    VT_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    int constraints() const { return constraints_; }
    void setConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void setFreezeRotation(bool freeze);
    // Sweeps fast bodies against thin geometry between steps.
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool on);
    // In the object's local frame; the body turns about it.
    const glm::vec3& centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const glm::vec3& local);
    glm::vec3 worldCenterOfMass() const;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // radians per second
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Moves the object (and the body) at once; a kinematic body sweeps there in the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Vehicles keep their body awake: a parked bus must still react to its inputs.
    void setNeverSleep(bool on);

    bool inSimulation() const { return inSimulation_; }
    btRigidBody* bulletBody() const { return body_.get(); }
    // The velocity at the start of the last physics step (before its contacts were solved).
    const glm::vec3& stepStartVelocity() const { return stepStartVelocity_; }
    const std::vector<Collider*>& colliders() const { return children_; }

private:
    friend class PhysicsWorld;
    void updateMassProperties();
    void changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool continuous_ = false;
    int constraints_ = FreezeNone;
    glm::vec3 centerOfMass_{0.0f};
    bool neverSleep_ = false;

    bool inSimulation_ = false;
    glm::vec3 stepStartVelocity_{0.0f};
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> children_; // in compound child order
    std::uint64_t syncedVersion_ = 0;
    PhysicsProxy proxy_;
};

} // namespace vt
