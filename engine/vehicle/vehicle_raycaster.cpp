#include "engine/vehicle/vehicle_raycaster.h"

#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

namespace vt {
namespace {
class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRay(const btVector3& from, const btVector3& to, const Rigidbody& self)
        : ClosestRayResultCallback(from, to), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* p = static_cast<const PhysicsProxy*>(object->getUserPointer());
        if (!p || p->trigger || p->body == &self_) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const Rigidbody& self_;
};
} // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, self_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit() || !ray.m_collisionObject) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

} // namespace vt
