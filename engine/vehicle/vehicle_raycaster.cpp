#include "engine/vehicle/vehicle_raycaster.h"

#include "engine/physics/collider.h"
#include "engine/physics/mesh_ray_window.h"
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vt {
namespace {
bool Blocks(const btCollisionObject* object, const Rigidbody& self) {
    auto* p = static_cast<const PhysicsProxy*>(object->getUserPointer());
    return p && !p->trigger && p->body != &self;
}

template <class Out> class Collect : public btBroadphaseAabbCallback {
public:
    Collect(Out& out, const Rigidbody& self) : out_(out), self_(self) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Blocks(object, self_)) out_.push_back({object, nullptr, {}, {}});
        return true;
    }

private:
    Out& out_;
    const Rigidbody& self_;
};

// Slack around a candidate's bounds: a ray that passes farther away than this cannot hit it, so
// its exact test is skipped (the shape's bounds already hold its collision margin).
constexpr btScalar kBoundsSlack = 0.25f;

// Steps a mesh's window is kept after its last ray: meshes the wheels pass in and out of keep theirs.
constexpr std::uint64_t kWindowKeepSteps = 500;

std::uint64_t StepNow() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->stepCount() : 0;
}

bool Inside(const btVector3& p, const btVector3& lo, const btVector3& hi) {
    return p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() && p.x() <= hi.x() && p.y() <= hi.y() &&
           p.z() <= hi.z();
}
} // namespace

VehicleRaycaster::VehicleRaycaster(btDynamicsWorld& world, const Rigidbody& self)
    : world_(world), self_(self) {}
VehicleRaycaster::~VehicleRaycaster() = default;

void VehicleRaycaster::prepare(const btVector3& reachMin, const btVector3& reachMax) {
    candidates_.clear();
    Collect collect(candidates_, self_);
    world_.getBroadphase()->aabbTest(reachMin, reachMax, collect);
    reachMin_ = reachMin;
    reachMax_ = reachMax;
    prepared_ = true;
    bounded_ = false;
}

// Bounds are taken at the first ray of a step, after the bodies moved, and serve all its wheels.
void VehicleRaycaster::boundCandidates() {
    const btVector3 slack(kBoundsSlack, kBoundsSlack, kBoundsSlack);
    for (Candidate& c : candidates_) {
        c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), c.min, c.max);
        c.min -= slack;
        c.max += slack;
        c.window = MeshRayWindow::Supports(*c.object) ? windowFor(*c.object) : nullptr;
    }
    bounded_ = true;
    boundedAtStep_ = StepNow();
    // A mesh the vehicle left a while ago gives its window up.
    std::erase_if(windows_, [&](const Window& w) { return w.lastStep + kWindowKeepSteps < boundedAtStep_; });
}

MeshRayWindow* VehicleRaycaster::windowFor(const btCollisionObject& mesh) {
    auto found =
        std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.mesh == &mesh; });
    if (found == windows_.end()) {
        windows_.push_back({&mesh, std::make_unique<MeshRayWindow>(), 0});
        found = windows_.end() - 1;
    }
    found->lastStep = StepNow();
    const PhysicsWorld* world = PhysicsWorld::Current();
    found->window->bind(mesh, world ? world->objectsVersion() : 0);
    return found->window.get();
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    if (prepared_ && Inside(from, reachMin_, reachMax_) && Inside(to, reachMin_, reachMax_)) {
        if (!bounded_ || boundedAtStep_ != StepNow()) boundCandidates();
        btVector3 rayMin = from, rayMax = from;
        rayMin.setMin(to);
        rayMax.setMax(to);
        const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        for (const Candidate& c : candidates_) {
            if (!TestAabbAgainstAabb2(rayMin, rayMax, c.min, c.max)) continue;
            const btCollisionShape* shape =
                c.window ? c.window->shapeFor(from, to) : c.object->getCollisionShape();
            if (!shape) continue;
            btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(c.object), shape,
                                            c.object->getWorldTransform(), ray);
        }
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
