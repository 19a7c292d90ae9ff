/*
 * Mirrors the scene's bodies and colliders in a Bullet dynamics world and steps it. A step pushes
 * moved transforms into Bullet, simulates, pulls the poses of active dynamic bodies back, then
 * gathers and dispatches contacts. A solid collider under a body becomes a child of that body's
 * compound shape, while triggers and bodyless colliders get a collision object of their own. A
 * transform's version, saved as syncedVersion_, shows whether it was moved since the last sync.
 * Changes of shape, parent or body go through detach followed by attach, which looks up the body
 * and shape afresh.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_ray_window.h"
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vt {
namespace {
// Set by the constructor to the newest world; the destructor puts the previous one back.
PhysicsWorld* currentPhysics = nullptr;

const PhysicsProxy* ProxyOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

bool IsDynamic(const PhysicsProxy& p) {
    return p.body && !p.body->isKinematic();
}

// Which Bullet objects may meet: their layers must collide and at least one must move with a body.
// Colliders of one body never meet each other, and solid pairs need a dynamic body (kinematic and
// static colliders pass through each other without contacts, as triggers do not).
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsProxy* a = ProxyOf(p0);
        const PhysicsProxy* b = ProxyOf(p1);
        // An object without a proxy gives nothing to judge by, so its pairs are let through.
        if (!a || !b) return true;
        // The null check matters: without it two bodyless colliders would count as parts of the
        // same body.
        if (a->body && a->body == b->body) return false;
        if (!a->body && !b->body) return false;
        if (!world_.layersCollide(a->layer, b->layer)) return false;
        // A bodiesOnly trigger drops its pairs with bodyless colliders, even when the trigger
        // itself rides on a body.
        if ((a->bodiesOnly && !b->body) || (b->bodiesOnly && !a->body)) return false;
        // For a trigger one body on either side is enough, even a kinematic one; the dynamic test
        // below is for solid pairs.
        if (a->trigger || b->trigger) return true;
        return IsDynamic(*a) || IsDynamic(*b);
    }

private:
    const PhysicsWorld& world_;
};

// Wakes the dynamic bodies whose bounds overlap a box (a static collider was moved onto them).
class WakeCallback : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

// Bullet places a body by its centre of mass, the scene by its object's origin. An unrotated body
// at (0, 2, 0) with its centre at (0, 0.5, 0) is placed at (0, 2.5, 0). pullTransforms does the
// reverse, so the two must change together.
btTransform BodyFrame(const Rigidbody& body) {
    const Transform& t = body.transform();
    glm::quat rotation = t.rotation();
    return ToBt(t.position() + rotation * body.centerOfMass(), rotation);
}

// The tolerance keeps rounding noise in a recomputed child pose from counting as a move.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(a - b);
    return d.x < 1e-5f && d.y < 1e-5f && d.z < 1e-5f;
}

bool Near(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}
} // namespace

VT_REGISTER_SYSTEM(PhysicsWorld)

PhysicsWorld::PhysicsWorld(Engine&) : previous_(currentPhysics) {
    // The dynamics world keeps raw pointers to these parts, so they are made before it and must
    // outlive it.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Static objects sleep and keep their bounds; only what moves is refreshed each step.
    dynamics_->setForceUpdateAllAabbs(false);
    // The filter reads this world's layer masks at the moment Bullet asks about a pair. A later
    // change of the masks therefore does not touch pairs already admitted.
    filter_ = std::make_unique<PairFilter>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    contacts_ = std::make_unique<ContactTracker>();
    // All bits set: at the start every layer collides with every other and with itself.
    layerMasks_.fill(0xFFFFFFFFu);
    currentPhysics = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world only when an engine is torn down oddly; leave them detached.
    for (Collider* c : std::vector<Collider*>(colliders_)) {
        // Colliders go before bodies, because detaching a child updates its body's mass and
        // bounds, which needs the body still in the dynamics world.
        detach(*c);
        c->inSimulation_ = false;
    }
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
        dynamics_->removeRigidBody(b->body_.get());
        b->inSimulation_ = false;
    }
    // A world that is no longer the current one must not replace the newer one.
    if (currentPhysics == this) currentPhysics = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    return currentPhysics;
}

void PhysicsWorld::physicsStep(float dt) {
    pushTransforms();
    // With zero substeps Bullet advances once by exactly dt, without saving up time or
    // interpolating poses.
    dynamics_->stepSimulation(dt, 0, dt);
    ++steps_;
    pullTransforms();
    contacts_->gather(*dispatcher_);
    // Handlers run last, when the transforms already hold this step's poses.
    contacts_->dispatch();
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(dynamics_->getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    dynamics_->setGravity(ToBt(g));
    // Bullet hands new gravity only to active bodies that follow world gravity. applyBodyState
    // sets it on each body and wakes it, so a sleeping one reacts too.
    for (Rigidbody* b : bodies_)
        applyBodyState(*b);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // A mask row has 32 bits, so a layer outside 0 to 31 has no entry and collides with
    // everything.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMasks_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // The table is kept symmetric. Switching off 3 against 5 clears bit 5 in row 3 and bit 3 in
    // row 5, so layersCollide gives the same answer in either order.
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    const std::uint32_t before = layerMasks_[static_cast<std::size_t>(a)];
    set(layerMasks_[static_cast<std::size_t>(a)], b);
    set(layerMasks_[static_cast<std::size_t>(b)], a);
    // Symmetry makes row a enough to tell that nothing changed, which spares the costly re-entry
    // below.
    if (layerMasks_[static_cast<std::size_t>(a)] == before) return;
    // Existing pairs were admitted under the old rule, and the broadphase keeps a pair while the
    // bounds overlap: the objects of both layers re-enter it and their pairs are asked for again.
    for (Collider* c : colliders_)
        if (c->proxy_.layer == a || c->proxy_.layer == b) reenterBroadphase(*c);
    for (Rigidbody* body : bodies_)
        if (body->proxy_.layer == a || body->proxy_.layer == b) reenterBroadphase(*body);
}

void PhysicsWorld::reenterBroadphase(Collider& c) {
    btCollisionObject* object = c.object_.get();
    if (!object || !object->getBroadphaseHandle()) return;
    // Group and mask are read before the removal, which destroys the handle that holds them.
    const int group = object->getBroadphaseHandle()->m_collisionFilterGroup;
    const int mask = object->getBroadphaseHandle()->m_collisionFilterMask;
    dynamics_->removeCollisionObject(object);
    dynamics_->addCollisionObject(object, group, mask);
}

void PhysicsWorld::reenterBroadphase(Rigidbody& body) {
    btRigidBody* rb = body.body_.get();
    // A body that is out of the world has no pairs to renew.
    if (!body.inSimulation_ || !rb->getBroadphaseHandle()) return;
    const int group = rb->getBroadphaseHandle()->m_collisionFilterGroup;
    const int mask = rb->getBroadphaseHandle()->m_collisionFilterMask;
    dynamics_->removeRigidBody(rb);
    dynamics_->addRigidBody(rb, group, mask);
}

void PhysicsWorld::syncTransforms() {
    pushTransforms();
}

// --- colliders --------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::findBodyFor(const Collider& collider) const {
    // The search starts at the collider's own object, so the nearest body wins. Bodies not in the
    // simulation are passed over, which is how removeBody hands its colliders to a body farther up
    // or to none.
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->inSimulation_)
                return body;
    return nullptr;
}

void PhysicsWorld::addCollider(Collider& collider) {
    // A second call is ignored, so a collider is listed once.
    if (collider.inSimulation_) return;
    collider.inSimulation_ = true;
    colliders_.push_back(&collider);
    attach(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (!collider.inSimulation_) return;
    detach(collider);
    collider.inSimulation_ = false;
    std::erase(colliders_, &collider);
    contacts_->endPairsOf(collider);
}

void PhysicsWorld::colliderChanged(Collider& collider, bool endContacts) {
    // Set even while the collider is out of the simulation, so the next attach builds a new shape.
    collider.shapeDirty_ = true;
    if (!collider.inSimulation_) return;
    // Detaching comes first, because attach may replace the shape that the compound or collision
    // object still points to.
    detach(collider);
    attach(collider);
    if (endContacts) contacts_->endPairsOf(collider);
}

// Scale is built into the shape, so a new scale needs a new shape just as a dirty one does. Call
// it only while the collider is detached, since the old shape may be freed here.
void PhysicsWorld::ensureShape(Collider& collider) {
    glm::vec3 scale = collider.transform().lossyScale();
    if (collider.shape_ && !collider.shapeDirty_ && collider.shapeScale_ == scale) return;
    // Read before the old shape is replaced, because freeing a mesh shape has to be announced as
    // well as making one.
    const bool meshBefore = collider.shape_ && collider.shape_->isConcave();
    collider.shape_ = collider.MakeShape(scale);
    if (meshBefore || (collider.shape_ && collider.shape_->isConcave())) MeshRayWindow::MeshShapesChanged();
    // A collider that yields no shape gets a tiny sphere, so the code after this can count on a
    // non-null pointer.
    if (!collider.shape_) collider.shape_ = std::make_unique<btSphereShape>(0.001f);
    collider.shapeScale_ = scale;
    collider.shapeDirty_ = false;
}

void PhysicsWorld::attach(Collider& c) {
    ensureShape(c);
    c.body_ = findBodyFor(c);
    // The proxy is a copy for the pair filter: it does not follow later layer changes, which
    // pushTransforms finds by comparing.
    c.proxy_ =
        PhysicsProxy{&c, c.body_, c.gameObject().layer(), c.isTrigger_, c.isTrigger_ && c.reportsBodiesOnly};
    c.syncedVersion_ = c.transform().version();
    c.syncedParent_ = c.transform().parent();

    // A trigger on a body is kept out of the compound, as a child would share the body's contact
    // response; it gets a kinematic object of its own below.
    if (c.body_ && !c.isTrigger_) {
        Rigidbody& body = *c.body_;
        if (!body.isKinematic_ && c.shape_->isConcave())
            Log::Warning("MeshCollider on '" + c.gameObject().path() +
                         "' moves with a dynamic body and should be convex; it will not collide");
        // While childIndex_ is -1 the early return in updateChildPose cannot be taken, so a fresh
        // pose is stored for the next line.
        updateChildPose(c);
        body.compound_->addChildShape(ToBt(c.childPosition_, c.childRotation_), c.shape_.get());
        // A collider's index in the compound must equal its place in children_; detach relies on
        // this.
        c.childIndex_ = body.compound_->getNumChildShapes() - 1;
        body.children_.push_back(&c);
        body.updateMassProperties();
        applyBodyState(body);
        // The child changed the body's bounds, so the broadphase entry is refreshed now.
        dynamics_->updateSingleAabb(body.body_.get());
        return;
    }

    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object_;
    object.setCollisionShape(c.shape_.get());
    object.setUserPointer(&c.proxy_);
    // The object is reused between attachments, so flags left from its former role are cleared
    // first.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // An object on a body is moved by transforms rather than by the solver, hence kinematic.
    flags |= c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    object.setFriction(c.friction_);
    object.setRestitution(c.bounciness_);
    // Objects that ride on a body are refreshed every step; static ones sleep until moved.
    object.forceActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setWorldTransform(ToBt(c.shapePosition(), c.shapeRotation()));
    dynamics_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // A static collider may appear on top of sleeping bodies, which would not notice it unless
    // woken.
    if (!c.body_) {
        btVector3 min, max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        WakeCallback wake;
        broadphase_->aabbTest(min, max, wake);
    }
}

// Undoes attach but leaves the collider registered and its shape alive; the caller decides whether
// it is attached again.
void PhysicsWorld::detach(Collider& c) {
    if (c.childIndex_ >= 0 && c.body_) {
        Rigidbody& body = *c.body_;
        const int index = c.childIndex_;
        // Bullet fills the hole with the last child; mirror that in the collider list.
        body.compound_->removeChildShapeByIndex(index);
        const int last = static_cast<int>(body.children_.size()) - 1;
        if (index != last) {
            // With children A, B, C, removing A moves C into slot 0: the list becomes C, B and C's
            // index changes from 2 to 0.
            body.children_[static_cast<std::size_t>(index)] = body.children_.back();
            body.children_[static_cast<std::size_t>(index)]->childIndex_ = index;
        }
        body.children_.pop_back();
        body.updateMassProperties();
        // removeBody clears this flag before detaching, as the body has then left the dynamics
        // world and has no bounds to refresh.
        if (body.inSimulation_) {
            applyBodyState(body);
            dynamics_->updateSingleAabb(body.body_.get());
        }
    } else if (c.object_ && c.object_->getBroadphaseHandle()) {
        dynamics_->removeCollisionObject(c.object_.get());
    }
    c.childIndex_ = -1;
    c.body_ = nullptr;
}

// Works out the collider's pose relative to the body's centre of mass and stores it in the
// collider. True means it changed, and the caller must then write it to the compound. With an
// unrotated body centred at (1, 0, 0), a shape at (1, 2, 0) gets (0, 2, 0).
bool PhysicsWorld::updateChildPose(Collider& c) {
    const Rigidbody& body = *c.body_;
    const Transform& bt = body.transform();
    glm::quat bodyRotation = bt.rotation();
    glm::vec3 bodyOrigin = bt.position() + bodyRotation * body.centerOfMass_;
    glm::quat inverse = glm::inverse(bodyRotation);
    glm::vec3 position = inverse * (c.shapePosition() - bodyOrigin);
    glm::quat rotation = glm::normalize(inverse * c.shapeRotation());
    if (c.childIndex_ >= 0 && Near(position, c.childPosition_) && Near(rotation, c.childRotation_))
        return false;
    c.childPosition_ = position;
    c.childRotation_ = rotation;
    return true;
}

void PhysicsWorld::placeStandalone(Collider& c) {
    btCollisionObject& object = *c.object_;
    object.setWorldTransform(ToBt(c.shapePosition(), c.shapeRotation()));
    if (c.body_) return; // refreshed with the active objects in the step
    // Static objects are not refreshed by the step, so a moved one would keep its old bounds
    // without this call.
    dynamics_->updateSingleAabb(&object);
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    WakeCallback wake;
    broadphase_->aabbTest(min, max, wake);
}

void PhysicsWorld::refreshLayer(Collider& c) {
    // The proxy is updated first, because re-entry makes the filter judge the pairs by its layer.
    c.proxy_.layer = c.gameObject().layer();
    reenterBroadphase(c);
}

// --- bodies -----------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.inSimulation_) return;
    if (!body.compound_) body.compound_ = std::make_unique<btCompoundShape>(false, 0);
    if (!body.body_) {
        // Bullet treats zero mass as static, so the mass is kept above zero.
        btRigidBody::btRigidBodyConstructionInfo info(std::max(body.mass_, 0.001f), nullptr,
                                                      body.compound_.get());
        body.body_ = std::make_unique<btRigidBody>(info);
    }
    // The collider is null because a body can have many; the child index of a hit or contact picks
    // the right one.
    body.proxy_ = PhysicsProxy{nullptr, &body, body.gameObject().layer(), false};
    body.body_->setUserPointer(&body.proxy_);
    body.inSimulation_ = true;
    bodies_.push_back(&body);
    // State, pose and velocity are set before the body enters the world, so Bullet reads the right
    // flags and the first bounds fit. Clearing the velocities also drops motion left from an
    // earlier stay.
    applyBodyState(body);
    placeBody(body);
    body.body_->setLinearVelocity(btVector3(0, 0, 0));
    body.body_->setAngularVelocity(btVector3(0, 0, 0));
    dynamics_->addRigidBody(body.body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

    // Colliders already simulated below this body now move with it.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>())
        if (c->inSimulation_ && c->body_ != &body && findBodyFor(*c) == &body) {
            // These colliders were standalone or rode on a body farther up; this body is now the
            // nearest.
            detach(*c);
            attach(*c);
        }
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    if (!body.inSimulation_) return;
    // Cleared first, so findBodyFor skips this body when its colliders are attached again.
    body.inSimulation_ = false;
    dynamics_->removeRigidBody(body.body_.get());
    std::erase(bodies_, &body);
    // Gathered up front because detach clears body_, the very field used to find them. Triggers
    // riding on the body are included.
    std::vector<Collider*> riders;
    for (Collider* c : colliders_)
        if (c->body_ == &body) riders.push_back(c);
    for (Collider* c : riders)
        detach(*c);
    for (Collider* c : riders)
        attach(*c);
}

void PhysicsWorld::bodyChanged(Rigidbody& body) {
    if (!body.inSimulation_) return;
    btRigidBody* rb = body.body_.get();
    // Bullet's own flag still shows the old kind, so it is compared with the wanted one.
    const bool reAdd =
        rb->isKinematicObject() != body.isKinematic_ || body.proxy_.layer != body.gameObject().layer();
    if (!reAdd) {
        applyBodyState(body);
        return;
    }
    // A change between kinematic and dynamic (or of layer) changes which pairs Bullet keeps: the
    // body re-enters the broadphase. Its contacts carry on, since pairs are compared per step.
    dynamics_->removeRigidBody(rb);
    body.proxy_.layer = body.gameObject().layer();
    applyBodyState(body);
    if (body.isKinematic_) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    btTransform pose = BodyFrame(body);
    rb->setWorldTransform(pose);
    // Setting both poses makes this a jump; otherwise Bullet would see motion from the old pose to
    // the new.
    rb->setInterpolationWorldTransform(pose);
    body.syncedVersion_ = body.transform().version();
    dynamics_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::applyBodyState(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    body.updateMassProperties();
    // setMassProps marks massless bodies static; a kinematic body must stay kinematic, not static.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);

    const bool gravity = body.useGravity_ && !body.isKinematic_;
    // The flag keeps Bullet from giving world gravity back to a body that should have none.
    rb.setFlags(gravity ? (rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                        : (rb.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    rb.setGravity(gravity ? dynamics_->getGravity() : btVector3(0, 0, 0));

    // Drag d slows a body by 1 / (1 + d * dt) per step; Bullet's damping is per second.
    const float dt = Time::fixedDeltaTime();
    auto damping = [dt](float drag) {
        // Bullet multiplies velocity by (1 - damping)^dt. With drag 1 and dt 0.02 a step should
        // keep 1 / 1.02 = 0.980; over 50 steps that is 0.372, so the damping is 0.628.
        return drag <= 0 ? 0.0f : 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    };
    rb.setDamping(damping(body.drag_), damping(body.angularDrag_));
    const int c = body.constraints_;
    // A factor of 0 stops the solver from changing velocity along a frozen axis; 1 leaves it free.
    rb.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rb.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    rb.setSleepingThresholds(0.05f, 0.05f);

    if (!body.children_.empty()) {
        // A Bullet body has a single friction and bounciness, so the first child's values serve
        // for the whole body. Detaching can change which child is first, and applying the state
        // again picks that up.
        const Collider& first = *body.children_.front();
        rb.setFriction(first.friction_);
        rb.setRestitution(first.bounciness_);
    }
    if (body.continuous_) {
        btVector3 min, max;
        body.compound_->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // Bounds of 0.2 by 1 by 1 give 0.2, so sweeping starts at 0.1 of motion per step with a
        // sphere of radius 0.08. The floor of 0.05 keeps both values above zero for thin or empty
        // compounds.
        const float smallest = std::max(0.05f, size[size.minAxis()]);
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        // A zero threshold turns continuous detection off.
        rb.setCcdMotionThreshold(0);
    }
    const int activation = body.isKinematic_ || body.neverSleep_ ? DISABLE_DEACTIVATION : ACTIVE_TAG;
    // The ordinary setter will not leave DISABLE_DEACTIVATION, so the state is forced.
    if (rb.getActivationState() != activation) rb.forceActivationState(activation);
    rb.activate(true);
}

// Moves the body at once, without a sweep, and renews the child poses, which depend on its centre
// of mass.
void PhysicsWorld::placeBody(Rigidbody& body) {
    btTransform pose = BodyFrame(body);
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    body.syncedVersion_ = body.transform().version();
    for (Collider* c : body.children_)
        if (updateChildPose(*c))
            body.compound_->updateChildTransform(c->childIndex_, ToBt(c->childPosition_, c->childRotation_));
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::pushTransforms() {
    // Re-attaching edits the children lists being walked, so these colliders wait until both loops
    // are done.
    std::vector<Collider*> rehome;
    for (Rigidbody* body : bodies_) {
        btRigidBody& rb = *body->body_;
        const Transform& t = body->transform();
        // pullTransforms saves the version it causes, so a difference here means something else
        // moved the object.
        if (t.version() != body->syncedVersion_) {
            btTransform pose = BodyFrame(*body);
            rb.setWorldTransform(pose);
            // A kinematic body keeps its previous pose, so Bullet sweeps it (and pushes) from there.
            if (!body->isKinematic_) rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
            body->syncedVersion_ = t.version();
        }
        if (body->proxy_.layer != body->gameObject().layer()) bodyChanged(*body);
        body->stepStartVelocity_ = ToGlm(rb.getLinearVelocity());

        bool moved = false;
        for (Collider* c : body->children_) {
            const Transform& ct = c->transform();
            if (ct.version() == c->syncedVersion_) continue;
            // A collider on the body's own object keeps its place in the body when the object moves
            // (a new center or centre of mass clears its synced version).
            const bool placed = &ct == &t && c->syncedVersion_ != 0;
            c->syncedVersion_ = ct.version();
            // A new parent may mean another body and a new scale needs another shape; a pose
            // update covers neither.
            if (ct.parent() != c->syncedParent_ || ct.lossyScale() != c->shapeScale_) {
                rehome.push_back(c);
                continue;
            }
            if (!placed && updateChildPose(*c)) {
                // The false skips the bounds recalculation for each child; it is done once after
                // the loop.
                body->compound_->updateChildTransform(c->childIndex_,
                                                      ToBt(c->childPosition_, c->childRotation_), false);
                moved = true;
            }
        }
        if (moved) body->compound_->recalculateLocalAabb();
    }
    for (Collider* c : colliders_) {
        // Children of a compound were handled with their bodies, which also keeps one from being
        // queued twice.
        if (c->childIndex_ >= 0) continue;
        if (c->proxy_.layer != c->gameObject().layer()) refreshLayer(*c);
        const Transform& t = c->transform();
        if (t.version() == c->syncedVersion_) continue;
        c->syncedVersion_ = t.version();
        if (t.parent() != c->syncedParent_ || t.lossyScale() != c->shapeScale_)
            rehome.push_back(c);
        else
            placeStandalone(*c);
    }
    for (Collider* c : rehome) {
        detach(*c);
        attach(*c);
    }
}

void PhysicsWorld::pullTransforms() {
    for (Rigidbody* body : bodies_) {
        // A kinematic body follows its transform, so copying the pose back would reverse that.
        if (body->isKinematic_) continue;
        const btRigidBody& rb = *body->body_;
        // A sleeping body has not moved; skipping it leaves its transform's version unchanged.
        if (!rb.isActive()) continue;
        const btTransform& pose = rb.getWorldTransform();
        glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
        // Takes off the rotated centre of mass that BodyFrame added, which gives the object's
        // origin again.
        glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * body->centerOfMass_;
        body->transform().setPositionAndRotation(position, rotation);
        // Without this the next push would take the simulation's own result for an outside move,
        // and wake and re-place the body every step.
        body->syncedVersion_ = body->transform().version();
    }
}

} // namespace vt
