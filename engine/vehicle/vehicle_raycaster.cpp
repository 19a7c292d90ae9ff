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

// Slack around a candidate's bounds (which already hold its collision margin): a ray that passes
// farther away cannot hit it, and a ray cannot hit it before it comes this near. The shape tests
// stop within about a centimetre of a surface.
constexpr btScalar kBoundsSlack = 0.05f;

// Steps a mesh's window is kept after its last ray: meshes the wheels pass in and out of keep theirs.
constexpr std::uint64_t kWindowKeepSteps = 500;

// Where along the ray (0 at `from`, 1 at `to`) it enters the box; above 1 when it misses it.
btScalar EntryFraction(const btVector3& from, const btVector3& to, const btVector3& min,
                       const btVector3& max) {
    btScalar enter = 0, leave = 1;
    for (int k = 0; k < 3; ++k) {
        const btScalar d = to[k] - from[k];
        if (d == 0) {
            if (from[k] < min[k] || from[k] > max[k]) return 2;
            continue;
        }
        btScalar t0 = (min[k] - from[k]) / d, t1 = (max[k] - from[k]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave ? enter : 2;
}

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
    found->window->bind(mesh);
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
            // Nothing in bounds the ray enters only beyond its nearest hit so far is nearer.
            if (ray.hasHit() && EntryFraction(from, to, c.min, c.max) > ray.m_closestHitFraction) continue;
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
