/*
 * Keeps slightly enlarged boxes around the physics world's non-static bodies and tests segments
 * and boxes against them. gather() rebuilds the boxes from the current transforms, while the list
 * of bodies to include is reused as long as its inputs are unchanged. Without a physics world
 * there are no boxes, and both queries answer false.
 */
#include "engine/traffic/moving_body_bounds.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {
// Widens every box well beyond the rounding between a query's own sums and these, so that a
// query that could touch a body is always asked.
constexpr float kMargin = 0.05f;
} // namespace

void MovingBodyBounds::gather(const std::vector<const btRigidBody*>& passOver) {
    boxes_.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    const auto& bodies = world->bullet().getNonStaticRigidBodies();
    // An empty array has no element to take the address of; two null pointers then form an empty
    // range.
    const btRigidBody* const* first = bodies.size() > 0 ? &bodies[0] : nullptr;
    const btRigidBody* const* last = first + bodies.size();
    // The same bodies as last time and the same passed over (the usual step): the same others.
    if (!std::equal(seen_.begin(), seen_.end(), first, last) || passOver != passedOver_) {
        seen_.assign(first, last);
        passedOver_ = passOver;
        others_.clear();
        for (const btRigidBody* body : seen_)
            if (!std::binary_search(passOver.begin(), passOver.end(), body)) others_.push_back(body);
    }
    for (const btRigidBody* body : others_) {
        const btCollisionShape* shape = body->getCollisionShape();
        if (!shape) continue;
        // A compound without children has no geometry a query could hit, so it gets no box.
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE &&
            static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0)
            continue;
        btVector3 min, max;
        shape->getAabb(body->getWorldTransform(), min, max);
        boxes_.push_back({ToGlm(min) - glm::vec3(kMargin), ToGlm(max) + glm::vec3(kMargin)});
    }
}

// Narrows the part of the segment, from 0 at `from` to 1 at `to`, that lies between the box's
// faces on every axis so far. Going from x = 0 to 10 past a box from 4 to 6 leaves 0.4 to 0.6; the
// box is missed once the range is empty.
bool MovingBodyBounds::SegmentMeets(const Box& box, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // Dividing by a near-zero component would be unstable; such a segment must already lie
        // between the two faces.
        if (std::abs(d[axis]) < 1e-9f) {
            if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
            continue;
        }
        float t1 = (box.min[axis] - from[axis]) / d[axis];
        float t2 = (box.max[axis] - from[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

bool MovingBodyBounds::segmentMeetsAny(const glm::vec3& from, const glm::vec3& to) const {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const Box& box) { return SegmentMeets(box, from, to); });
}

bool MovingBodyBounds::boxMeetsAny(const glm::vec3& min, const glm::vec3& max) const {
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& box) {
        // Boxes overlap only if their ranges do on all three axes; touching counts.
        return min.x <= box.max.x && max.x >= box.min.x && min.y <= box.max.y && max.y >= box.min.y &&
               min.z <= box.max.z && max.z >= box.min.z;
    });
}

} // namespace vt
