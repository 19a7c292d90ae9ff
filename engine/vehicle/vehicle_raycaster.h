#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <vector>

class btCollisionObject;
class btDynamicsWorld;

namespace vt {

class Rigidbody;

// Casts a vehicle's wheel rays against solid colliders only: not its own body (or anything riding
// on it) and not triggers. Before each step the vehicle names the box its wheels can reach; one
// broadphase query then finds what lies there, and each wheel's ray tests only those of them whose
// bounds it crosses.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const Rigidbody& self) : world_(world), self_(self) {}
    void prepare(const btVector3& reachMin, const btVector3& reachMax);
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    struct Candidate {
        const btCollisionObject* object = nullptr;
        btVector3 min, max; // the object's bounds when the step's first ray was cast
    };
    void boundCandidates();

    btDynamicsWorld& world_;
    const Rigidbody& self_;
    std::vector<Candidate> candidates_;
    std::uint64_t boundedAtStep_ = 0;
    bool bounded_ = false;
    btVector3 reachMin_, reachMax_;
    bool prepared_ = false;
};

} // namespace vt
