#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btDynamicsWorld;

namespace vt {

class Rigidbody;

// Casts a vehicle's wheel rays against solid colliders only: not its own body (or anything riding
// on it) and not triggers.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const Rigidbody& self) : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& world_;
    const Rigidbody& self_;
};

} // namespace vt
