/*
 * Answers scene queries by running Bullet tests in the current PhysicsWorld and turning the
 * results back into colliders. The way back is the PhysicsProxy held in a Bullet object's user
 * pointer, plus a child index when the object is a compound body. Callback classes filter by layer
 * and trigger while Bullet is still searching, so a refused collider never hides one behind it.
 * Without a current world, queries come back empty and setters do nothing.
 */
#include "engine/physics/physics.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

Collider* Resolve(const btCollisionObject* object, int childIndex) {
    return ResolveCollider(ProxyOf(object), childIndex);
}

// The cast to unsigned turns AllLayers (-1) into 32 set bits, so the shift brings in zeros. A mask
// of 4 accepts layer 2 only: 4 >> 2 leaves bit 0 set, while 4 >> 1 leaves it clear.
bool Accepts(const Collider* c, int layerMask, QueryTriggers triggers) {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return false;
    return (static_cast<unsigned>(layerMask) >> c->gameObject().layer()) & 1u;
}

// The compound child a ray met: Bullet reports it as the triangle index of the local shape info.
int ChildIndexOf(const btCollisionWorld::LocalRayResult& r) {
    // -1 stands for "no child", for shapes that report no local shape info.
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

class ClosestHit : public btCollisionWorld::RayResultCallback {
public:
    ClosestHit(const btVector3& from, const btVector3& to, int mask, QueryTriggers triggers)
        : from_(from), to_(to), mask_(mask), triggers_(triggers) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = Resolve(r.m_collisionObject, ChildIndexOf(r));
        // Returning the unchanged fraction leaves the ray at its present length, so Bullet goes on
        // looking behind a refused collider.
        if (!Accepts(c, mask_, triggers_) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        // Shortening the ray here makes later, farther hits fail the test above; Raycast also
        // works out the distance from this value.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // Bullet gives some normals in the object's own frame; the object's basis turns those into
        // world space.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point.setInterpolate3(from_, to_, r.m_hitFraction);
        return r.m_hitFraction;
    }
    Collider* collider = nullptr;
    btVector3 normal, point;

private:
    btVector3 from_, to_;
    int mask_;
    QueryTriggers triggers_;
};

class AllHits : public btCollisionWorld::RayResultCallback {
public:
    AllHits(const btVector3& from, const btVector3& to, int mask, QueryTriggers triggers)
        : from_(from), to_(to), mask_(mask), triggers_(triggers) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = Resolve(r.m_collisionObject, ChildIndexOf(r));
        // m_closestHitFraction is never written in this class, so it stays at Bullet's initial 1
        // and the whole segment is searched however many hits are found.
        if (!Accepts(c, mask_, triggers_)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 p;
        p.setInterpolate3(from_, to_, r.m_hitFraction);
        // A concave shape reports every triangle it crosses; keep the nearest per collider.
        for (auto& hit : hits)
            if (hit.first.collider == c) {
                // Triangles of one mesh met at 0.6 and then 0.4 leave a single entry at 0.4; in
                // the other order the entry is left alone.
                if (r.m_hitFraction < hit.second) hit = {Make(c, p, n), r.m_hitFraction};
                return m_closestHitFraction;
            }
        hits.push_back({Make(c, p, n), r.m_hitFraction});
        return m_closestHitFraction;
    }
    std::vector<std::pair<RaycastHit, float>> hits;

private:
    // Leaves distance at 0, because only RaycastAll knows the ray's reach and can turn the stored
    // fraction into a length.
    static RaycastHit Make(Collider* c, const btVector3& p, const btVector3& n) {
        RaycastHit hit;
        hit.point = ToGlm(p);
        hit.normal = glm::normalize(ToGlm(n));
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        return hit;
    }
    btVector3 from_, to_;
    int mask_;
    QueryTriggers triggers_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(int mask, QueryTriggers triggers) : mask_(mask), triggers_(triggers) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: the shapes are near each other but do not touch.
        if (cp.getDistance() > 0) return 0;
        // One side is the probe (no user pointer); the other is what it touches.
        const bool probeIs0 = ProxyOf(w0->getCollisionObject()) == nullptr;
        const btCollisionObject* other = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        // The index must come from the same side as the object, or a compound body would resolve
        // to the wrong child.
        Collider* c = Resolve(other, probeIs0 ? index1 : index0);
        // A probe can touch one collider at several points or triangles, so the list is searched
        // before adding.
        if (Accepts(c, mask_, triggers_) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    std::vector<Collider*> found;

private:
    int mask_;
    QueryTriggers triggers_;
};

// The probe is never added to the world and lives only for this call, as does the caller's shape.
// Its user pointer must stay null, since that is how OverlapCollector tells the probe from what it
// touches.
std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, int layerMask,
                               QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(layerMask, triggers);
    world->bullet().contactTest(&probe, collector);
    return collector.found;
}

} // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

// The direction may have any length but zero, and `hit` is written only when something is met.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    float length = glm::length(direction);
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!world || length < 1e-9f || !(maxDistance > 0)) return false;
    // Bullet needs a finite segment; "infinite" rays reach 100 km.
    float reach = std::isfinite(maxDistance) ? maxDistance : 100000.0f;
    // Dividing by the length makes maxDistance a world distance: direction (0, 0, 5) with a reach
    // of 20 ends 20 units away, not 100. A hit at fraction 0.25 then has distance 0.25 * 20 = 5.
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / length * reach);
    ClosestHit callback(from, to, layerMask, triggers);
    world->bullet().rayTest(from, to, callback);
    if (!callback.collider) return false;
    hit.point = ToGlm(callback.point);
    hit.normal = glm::normalize(ToGlm(callback.normal));
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = callback.collider;
    hit.rigidbody = callback.collider->attachedRigidbody();
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    float length = glm::length(direction);
    if (!world || length < 1e-9f || !(maxDistance > 0)) return {};
    float reach = std::isfinite(maxDistance) ? maxDistance : 100000.0f;
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / length * reach);
    AllHits callback(from, to, layerMask, triggers);
    world->bullet().rayTest(from, to, callback);
    // Bullet reports objects in no useful order, so nearest first comes from this sort on the ray
    // fraction.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<RaycastHit> result;
    for (auto& [hit, fraction] : callback.hits) {
        // Fraction times reach gives the distance, as in Raycast; both functions must use the same
        // reach for their segment and for this product.
        hit.distance = fraction * reach;
        result.push_back(hit);
    }
    return result;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    // A zero or negative radius is raised to a tiny positive one, so the query acts as a point
    // test.
    btSphereShape sphere(std::max(radius, 0.0001f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, int layerMask, QueryTriggers triggers) {
    // Raised axis by axis, so a box that is flat on one axis keeps its other two extents.
    btBoxShape box(ToBt(glm::max(halfExtents, glm::vec3(0.0001f))));
    return Overlap(box, ToBt(center, rotation), layerMask, triggers);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The fallback equals the gravity a new PhysicsWorld starts with.
    return world ? world->gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::setGravity(const glm::vec3& g) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->setGravity(g);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers collide, the opposite of `ignore`, hence the negation here and
    // in GetIgnoreLayerCollision.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->setLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // With no world nothing counts as ignored, so the answer is false.
    return world && !world->layersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->syncTransforms();
}

} // namespace vt
