/*
 * Compares the collider pairs touching after a step with those of the step before and calls the
 * components on both sides. gather reads Bullet's manifolds into touches_, sorted by pair;
 * dispatch then merges that list with the sorted active_ list into events, makes the new list
 * current and delivers the events. dispatch must follow gather while the manifolds are still
 * valid, because touches hold pointers into them. endPairsOf ends pairs outside this cycle, and
 * touching answers from active_.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace vt {
namespace {
// Limits the listed contact points only; describe still sums the impulse over all of them.
constexpr std::size_t kMaxReportedContacts = 8;

const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<const PhysicsProxy*>(object->getUserPointer());
}

bool SameKey(const auto& x, const auto& y) {
    return x.keyA == y.keyA && x.keyB == y.keyB;
}

glm::vec3 VelocityOf(const Collider& c) {
    const Rigidbody* body = c.attachedRigidbody();
    return body ? body->stepStartVelocity() : glm::vec3(0.0f);
}

bool Everyone(const Component&) {
    return true;
}

// Stay calls repeat on every step a trigger pair lasts, so components without a handler are
// dropped before a reference to them is made.
bool OverridesTriggerStay(const Component& c) {
    return c.overridden().onTriggerStay;
}

// Calls fn on every active, enabled component of the collider's object and, when the collider
// belongs to a body on another object, of the body's object, passing over the components that
// `listens` says would do nothing with the call.
template <class Fn>
void NotifyListeners(Collider& self, const char* operation, bool (*listens)(const Component&), Fn&& fn) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        // Handlers may add or remove components, so the calls run over a copied list of
        // references. Each one is checked again just before its call, as an earlier handler may
        // have destroyed or disabled it.
        std::vector<Ref<Component>> snapshot;
        for (const auto& c : target->components())
            if (listens(*c)) snapshot.emplace_back(c.get());
        for (const Ref<Component>& ref : snapshot) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            World::Guarded(*c, operation, [&] { fn(*c); });
        }
    }
}

template <class Fn> void Notify(Collider& self, const char* operation, Fn&& fn) {
    NotifyListeners(self, operation, Everyone, std::forward<Fn>(fn));
}
} // namespace

// Orders by keyA, then keyB. active_ and touches_ must both follow this order for the merge in
// dispatch and the search in isActive to work.
bool ContactTracker::less(const Pair& x, const Pair& y) {
    return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
}

void ContactTracker::gather(btDispatcher& dispatcher) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const PhysicsProxy* p0 = ProxyOf(m->getBody0());
        const PhysicsProxy* p1 = ProxyOf(m->getBody1());
        if (!p0 || !p1) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& point = m->getContactPoint(k);
            // Bullet keeps points that are near but apart: a distance of 0.02 is skipped, while
            // 0.005 or any negative distance counts as touching.
            if (point.getDistance() > kContactOffset) continue;
            Collider* c0 = ResolveCollider(p0, point.m_index0);
            Collider* c1 = ResolveCollider(p1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The lower instance id becomes a, so a pair has the same key whichever way round
            // Bullet stores it. With ids 7 and 3 for bodies 0 and 1, a is 3 and aIsBody0 is false.
            const bool swap = c1->instanceId() < c0->instanceId();
            Touch touch;
            touch.pair.a = swap ? c1 : c0;
            touch.pair.b = swap ? c0 : c1;
            touch.pair.keyA = touch.pair.a->instanceId();
            touch.pair.keyB = touch.pair.b->instanceId();
            touch.pair.trigger = c0->isTrigger() || c1->isTrigger();
            touch.manifold = m;
            touch.point = k;
            touch.aIsBody0 = !swap;
            touches_.push_back(touch);
        }
    }
    // Two colliders can have several points, possibly in more than one manifold; sorting puts them
    // side by side so that dispatch sees one run per pair.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& x, const Touch& y) { return less(x.pair, y.pair); });
}

void ContactTracker::dispatch() {
    std::vector<Event>& events = events_;
    std::vector<Pair>& next = next_;
    events.clear();
    next.clear();

    std::size_t i = 0, j = 0;
    // Walks both sorted lists at once. With active pairs 1-2 and 1-5 and touches 1-2, 1-2, 3-4,
    // the two touches of 1-2 form one run that continues, 1-5 exits and 3-4 enters.
    while (i < active_.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < active_.size() && less(active_[i], touches_[j].pair))) {
            events.push_back({Kind::Exit, active_[i], {}, {}});
            ++i;
            continue;
        }
        std::size_t end = j + 1;
        while (end < touches_.size() && SameKey(touches_[end].pair, touches_[j].pair))
            ++end;
        const Pair& pair = touches_[j].pair;
        if (i < active_.size() && SameKey(active_[i], pair)) {
            // Only trigger pairs get stay events; a solid pair that continues is just carried
            // over.
            if (pair.trigger) events.push_back({Kind::Stay, pair, {}, {}});
            ++i;
        } else {
            Event e{Kind::Enter, pair, {}, {}};
            if (!pair.trigger) {
                // Described now: a call below may remove objects and with them the manifolds.
                e.forA = describe(*pair.a, *pair.b, true, j, end);
                e.forB = describe(*pair.b, *pair.a, false, j, end);
            }
            events.push_back(std::move(e));
        }
        next.push_back(pair);
        j = end;
    }
    // The new list becomes current before any call, so handlers that ask touching see this step's
    // state, and endPairsOf called from a handler edits the list that isActive checks below.
    active_.swap(next);
    touches_.clear();

    // All exits go out before the first enter, and all enters before the first stay.
    for (Kind kind : {Kind::Exit, Kind::Enter, Kind::Stay})
        for (Event& e : events) {
            if (e.kind != kind) continue;
            // A call before this one may have ended the pair (a collider switched off in a callback).
            if (kind != Kind::Exit && !isActive(e.pair)) continue;
            if (e.pair.trigger) {
                deliver(kind, e.pair);
                continue;
            }
            if (kind == Kind::Enter) {
                Notify(*e.pair.a, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(e.forA); });
                // The handlers on a's side may have ended the pair, in which case b must not
                // receive an enter after its exit.
                if (isActive(e.pair))
                    Notify(*e.pair.b, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(e.forB); });
            } else if (kind == Kind::Exit) {
                deliver(kind, e.pair);
            }
        }
}

Collision ContactTracker::describe(const Collider& self, const Collider& other, bool selfIsA,
                                   std::size_t firstTouch, std::size_t endTouch) const {
    Collision c;
    c.collider = const_cast<Collider*>(&other);
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = &other.gameObject();
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &other.transform();
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    for (std::size_t t = firstTouch; t < endTouch; ++t) {
        const Touch& touch = touches_[t];
        const btManifoldPoint& point = touch.manifold->getContactPoint(touch.point);
        // self is body 0 when it is a and a is body 0, or when it is b and a is body 1. Otherwise
        // the normal is flipped, so that it points towards self in both descriptions.
        const bool selfIsBody0 = selfIsA == touch.aIsBody0;
        // Bullet's normal points from body 1 towards body 0.
        glm::vec3 normal = ToGlm(point.m_normalWorldOnB) * (selfIsBody0 ? 1.0f : -1.0f);
        c.impulse += normal * point.getAppliedImpulse();
        if (c.contacts.size() >= kMaxReportedContacts) continue;
        ContactPoint cp;
        cp.point = ToGlm(selfIsBody0 ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
        cp.normal = normal;
        cp.separation = point.getDistance();
        cp.thisCollider = const_cast<Collider*>(&self);
        cp.otherCollider = const_cast<Collider*>(&other);
        c.contacts.push_back(cp);
    }
    return c;
}

void ContactTracker::deliver(Kind kind, const Pair& pair) {
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        switch (kind) {
        case Kind::Enter:
            Notify(a, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(b); });
            Notify(b, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(a); });
            break;
        case Kind::Stay:
            NotifyListeners(a, "OnTriggerStay", OverridesTriggerStay,
                            [&](Component& c) { c.OnTriggerStay(b); });
            NotifyListeners(b, "OnTriggerStay", OverridesTriggerStay,
                            [&](Component& c) { c.OnTriggerStay(a); });
            break;
        case Kind::Exit:
            Notify(a, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(b); });
            Notify(b, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(a); });
            break;
        }
        return;
    }
    // Solid enters are sent by dispatch, which has their descriptions ready; only solid exits go
    // on from here.
    if (kind != Kind::Exit) return;
    // An exit has no touches to describe, so velocity, impulse and contacts keep their empty
    // defaults.
    Collision forA, forB;
    forA.collider = &b;
    forA.rigidbody = b.attachedRigidbody();
    forA.gameObject = &b.gameObject();
    forA.transform = forA.rigidbody ? &forA.rigidbody->transform() : &b.transform();
    forB.collider = &a;
    forB.rigidbody = a.attachedRigidbody();
    forB.gameObject = &a.gameObject();
    forB.transform = forB.rigidbody ? &forB.rigidbody->transform() : &a.transform();
    Notify(a, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(forA); });
    Notify(b, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(forB); });
}

bool ContactTracker::isActive(const Pair& p) const {
    // Relies on active_ staying sorted: dispatch fills it in merge order, and erasing pairs keeps
    // the order of the rest.
    return std::binary_search(active_.begin(), active_.end(), p, &ContactTracker::less);
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
    Pair p;
    // Puts the ids in the order gather uses, so the arguments may come either way round. The
    // pointers stay null because less reads only the keys.
    p.keyA = std::min(a.instanceId(), b.instanceId());
    p.keyB = std::max(a.instanceId(), b.instanceId());
    return isActive(p);
}

void ContactTracker::endPairsOf(const Collider& collider) {
    // The pairs are taken out of active_ before the first exit call: a handler may change active_
    // itself, and must already find these pairs gone.
    std::vector<Pair> ended;
    std::erase_if(active_, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        ended.push_back(p);
        return true;
    });
    for (const Pair& p : ended)
        deliver(Kind::Exit, p);
}

void ContactTracker::clear() {
    // Forgets the pairs without sending exit calls, unlike endPairsOf.
    active_.clear();
    touches_.clear();
}

} // namespace vt
