#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btDynamicsWorld;

namespace vt {

class MeshRayWindow;
class Rigidbody;

// Casts a vehicle's wheel rays against solid colliders only: not its own body (or anything riding
// on it) and not triggers. Before each step the vehicle names the box its wheels can reach; one
// broadphase query then finds what lies there, and each wheel's ray tests only those of them whose
// bounds it crosses. Against a large triangle mesh a ray walks only the part of the mesh's tree around
// the vehicle.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const Rigidbody& self);
    ~VehicleRaycaster() override;
    void prepare(const btVector3& reachMin, const btVector3& reachMax);
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    struct Candidate {
        const btCollisionObject* object = nullptr;
        MeshRayWindow* window = nullptr; // for a large triangle mesh
        btVector3 min, max;              // the object's bounds when the step's first ray was cast
    };
    struct Window {
        const btCollisionObject* mesh = nullptr;
        std::unique_ptr<MeshRayWindow> window;
        std::uint64_t lastStep = 0; // the last step whose rays it served
    };
    void boundCandidates();
    MeshRayWindow* windowFor(const btCollisionObject& mesh);

    btDynamicsWorld& world_;
    const Rigidbody& self_;
    std::vector<Candidate> candidates_;
    std::vector<Window> windows_;
    std::uint64_t boundedAtStep_ = 0;
    bool bounded_ = false;
    btVector3 reachMin_, reachMax_;
    bool prepared_ = false;
};

} // namespace vt
