#include "engine/vehicle/vehicle_raycaster.h"

#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

namespace vt {
namespace {
bool Blocks(const btCollisionObject* object, const Rigidbody& self) {
    auto* p = static_cast<const PhysicsProxy*>(object->getUserPointer());
    return p && !p->trigger && p->body != &self;
}

class Collect : public btBroadphaseAabbCallback {
public:
    Collect(std::vector<const btCollisionObject*>& out, const Rigidbody& self) : out_(out), self_(self) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Blocks(object, self_)) out_.push_back(object);
        return true;
    }

private:
    std::vector<const btCollisionObject*>& out_;
    const Rigidbody& self_;
};

bool Inside(const btVector3& p, const btVector3& lo, const btVector3& hi) {
    return p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() && p.x() <= hi.x() && p.y() <= hi.y() &&
           p.z() <= hi.z();
}
} // namespace

void VehicleRaycaster::prepare(const btVector3& reachMin, const btVector3& reachMax) {
    candidates_.clear();
    Collect collect(candidates_, self_);
    world_.getBroadphase()->aabbTest(reachMin, reachMax, collect);
    reachMin_ = reachMin;
    reachMax_ = reachMax;
    prepared_ = true;
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    if (prepared_ && Inside(from, reachMin_, reachMax_) && Inside(to, reachMin_, reachMax_)) {
        const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        for (const btCollisionObject* object : candidates_)
            btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), ray);
    } else {
        // The vehicle moved beyond what it prepared for (teleported): ask the whole world.
        struct Filtered : btCollisionWorld::ClosestRayResultCallback {
            Filtered(const btVector3& a, const btVector3& b, const Rigidbody& s)
                : ClosestRayResultCallback(a, b), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self) &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
            const Rigidbody& self;
        } filtered(from, to, self_);
        world_.rayTest(from, to, filtered);
        ray = filtered;
    }
    if (!ray.hasHit() || !ray.m_collisionObject) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

} // namespace vt
