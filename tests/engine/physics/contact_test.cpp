/*
 * Drives the physics module through a test engine and checks what game objects get to see: forces,
 * trigger and collision calls, layer rules, rays and overlap queries. ContactJournal turns the
 * calls its object gets into text lines in one list shared by all journals, so a test can compare
 * the order of calls across objects. The PhysicsTest helpers make zones and balls that carry a
 * journal, and physicsSteps advances the simulation. A typical test places objects, steps, changes
 * something, steps again and compares the lines, clearing them first where earlier calls don't
 * matter.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace vt::test {
namespace {

// Writes "<receiver> <event> <other>" for every contact call its object gets.
class ContactJournal : public Component {
    VT_COMPONENT(ContactJournal)
public:
    // One list for all journals, so lines from different objects stand in the order the calls
    // came. Being static it outlives a test, which is why the PhysicsTest constructor empties it.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnTriggerEnter(Collider& other) override { note("TriggerEnter", other.gameObject()); }
    // Stays are only counted. They repeat while a contact lasts, so as lines they would make the
    // exact lists depend on the number of steps.
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { note("TriggerExit", other.gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        lastCollision = c;
        note("CollisionEnter", *c.gameObject);
    }
    void OnCollisionExit(const Collision& c) override { note("CollisionExit", *c.gameObject); }

    int stays = 0;
    Collision lastCollision;

private:
    void note(const char* what, const GameObject& other) {
        Lines().push_back(gameObject().name() + " " + what + " " + other.name());
    }
};
VT_REGISTER_COMPONENT(ContactJournal)

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { ContactJournal::Lines().clear(); }
    std::vector<std::string>& lines() { return ContactJournal::Lines(); }

    GameObject* zone(const glm::vec3& at, const glm::vec3& size, GameObject* parent = nullptr) {
        GameObject* z = makeObject("Zone", parent);
        z->transform().setPosition(at);
        auto* box = z->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        z->AddComponent<ContactJournal>();
        return z;
    }
    // Gravity is off unless asked for, so a ball stays where a test puts it. The radius of 0.5
    // goes into the distances below: a ball at x = 3 reaches from 2.5 to 3.5.
    GameObject* ball(const std::string& name, const glm::vec3& at, bool gravity = false) {
        GameObject* b = makeObject(name);
        b->transform().setPosition(at);
        auto* body = b->AddComponent<Rigidbody>();
        body->setUseGravity(gravity);
        b->AddComponent<SphereCollider>()->setRadius(0.5f);
        b->AddComponent<ContactJournal>();
        return b;
    }
    void physicsSteps(int n) { step(n, 0.02); }
};

TEST_F(PhysicsTest, EachEngineStepIsOneBulletStepOfTheFixedDelta) {
    GameObject* b = ball("Ball", {0, 10, 0}, true);
    auto* body = b->GetComponent<Rigidbody>();
    auto* world = engine().system<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    physicsSteps(1);
    EXPECT_EQ(world->stepCount(), 1u);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 1e-5f);
    step(3, 1.0 / 30.0); // 0.1 s of frames: exactly 5 more fixed steps
    EXPECT_EQ(world->stepCount(), 6u);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f * 6, 1e-4f);
}

TEST_F(PhysicsTest, ForcesActForOneStepAndImpulsesAtOnce) {
    GameObject* b = ball("Ball", {0, 0, 0});
    auto* body = b->GetComponent<Rigidbody>();
    // A mass other than 1 tells the force modes apart: a force of 10 gives 10 / 2 * 0.02 = 0.1 m/s
    // in one step, an impulse of 4 gives 4 / 2 = 2 m/s, and a velocity change of 3 gives 3 m/s
    // whatever the mass.
    body->setMass(2.0f);
    body->AddForce({10, 0, 0});
    physicsSteps(1);
    EXPECT_NEAR(body->velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    physicsSteps(1); // the force was used up by its step
    EXPECT_NEAR(body->velocity().x, 0.1f, 1e-5f);
    body->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-5f);
    body->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().y, 3.0f, 1e-5f);
}

// A trigger zone 4 m deep along x at the origin; a body crosses it from x = -6 to x = +6.
struct Crossing {
    const char* name;
    bool kinematic;
};

class TriggerCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

// Each pass is 60 steps of 0.2 m, since 10 m/s * 0.02 s = 0.2 m, which makes 12 m there and 12 m
// back. The zone's half depth of 2 plus the ball's radius of 0.5 means contact while x is between
// -2.5 and 2.5, about 25 steps a pass. Both ways of moving must give the same eight lines.
TEST_P(TriggerCrossingTest, EnterAndExitExactlyOncePerCrossing) {
    zone({0, 0, 0}, {4, 4, 4});
    GameObject* b = ball("Ball", {-6, 0, 0});
    auto* body = b->GetComponent<Rigidbody>();
    body->setIsKinematic(GetParam().kinematic);
    for (int crossing = 0; crossing < 2; ++crossing) {
        const float direction = crossing == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < 60; ++i) {
            // A kinematic body is placed by hand; a dynamic one gets its speed again before every
            // step, so it keeps 10 m/s and turns round at once for the second pass.
            if (GetParam().kinematic)
                b->transform().Translate({direction * 0.2f, 0, 0}, true);
            else
                body->setVelocity({direction * 10.0f, 0, 0});
            physicsSteps(1);
        }
    }
    EXPECT_THAT(lines(),
                ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Zone TriggerExit Ball",
                            "Ball TriggerExit Zone", "Zone TriggerEnter Ball", "Ball TriggerEnter Zone",
                            "Zone TriggerExit Ball", "Ball TriggerExit Zone"));
    EXPECT_GT(b->GetComponent<ContactJournal>()->stays, 10);
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerCrossingTest,
                         ::testing::Values(Crossing{"Dynamic", false}, Crossing{"Kinematic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving and entering have different timing. Hiding an object ends its contacts inside the
// SetActive call, while showing it only makes it available to the next step, which finds the
// overlap anew.
TEST_F(PhysicsTest, HidingInsideATriggerExitsAtOnceAndShowingEntersOnTheNextStep) {
    GameObject* z = zone({0, 0, 0}, {4, 4, 4});
    GameObject* b = ball("Ball", {0, 0, 0});
    physicsSteps(2);
    EXPECT_THAT(lines(), ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));
    lines().clear();

    b->SetActive(false);
    EXPECT_THAT(lines(), ElementsAre("Zone TriggerExit Ball")); // the hidden ball itself gets no calls
    physicsSteps(3);
    b->SetActive(true);
    b->SetActive(false); // hidden and shown again within one frame: nothing happened in between
    b->SetActive(true);
    // Still the single exit from the first hiding: no step has run since the ball came back, so
    // there was no new contact for the second hiding to end.
    EXPECT_THAT(lines(), ElementsAre("Zone TriggerExit Ball"));
    physicsSteps(2);
    EXPECT_THAT(lines(),
                ElementsAre("Zone TriggerExit Ball", "Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));
    lines().clear();

    // The same for the zone, and for a disabled collider.
    z->SetActive(false);
    EXPECT_THAT(lines(), ElementsAre("Ball TriggerExit Zone"));
    z->SetActive(true);
    physicsSteps(1);
    // Unlike a hidden ball, a ball with only its collider disabled stays active, so its own
    // journal is told of the exit too.
    b->GetComponent<SphereCollider>()->setEnabled(false);
    physicsSteps(1);
    b->GetComponent<SphereCollider>()->setEnabled(true);
    physicsSteps(1);
    EXPECT_THAT(lines(),
                ElementsAre("Ball TriggerExit Zone", "Zone TriggerEnter Ball", "Ball TriggerEnter Zone",
                            "Zone TriggerExit Ball", "Ball TriggerExit Zone", "Zone TriggerEnter Ball",
                            "Ball TriggerEnter Zone"));
}

TEST_F(PhysicsTest, SwitchingKinematicInsideATriggerKeepsTheContact) {
    zone({0, 0, 0}, {4, 4, 4});
    GameObject* b = ball("Ball", {0, 0, 0});
    auto* body = b->GetComponent<Rigidbody>();
    physicsSteps(2);
    lines().clear();
    for (int i = 0; i < 4; ++i) {
        // Goes true, false, true, false. If a switch took the body out of the simulation and put
        // it back as a new one, an exit and an enter would show up in the lines.
        body->setIsKinematic(i % 2 == 0);
        physicsSteps(2);
    }
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(PhysicsTest, MovingByHandIsSeenByTheNextStep) {
    GameObject* z = zone({0, 0, 0}, {4, 4, 4});
    GameObject* b = ball("Ball", {20, 0, 0});
    physicsSteps(2);
    b->transform().setPosition({0, 0, 0});
    physicsSteps(1);
    b->transform().setPosition({20, 0, 0});
    physicsSteps(1);
    z->transform().setPosition({20, 0, 0}); // a static zone moved onto a resting ball
    physicsSteps(1);
    EXPECT_THAT(lines(),
                ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Zone TriggerExit Ball",
                            "Ball TriggerExit Zone", "Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));
}

// The bus has the body and no collider, its children have colliders and no body. Moving 0.2 m a
// step for 100 steps takes it from x = -10 to 10, right through the zone, with Front one metre
// ahead of its centre and Back one behind.
TEST_F(PhysicsTest, ContactsReachTheColliderObjectAndTheBodyObjectOncePerPair) {
    zone({0, 0, 0}, {4, 4, 4});
    GameObject* bus = makeObject("Bus");
    bus->transform().setPosition({-10, 0, 0});
    auto* body = bus->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    bus->AddComponent<ContactJournal>();
    GameObject* front = makeObject("Front", bus);
    front->transform().setLocalPosition({1, 0, 0});
    front->AddComponent<BoxCollider>();
    front->AddComponent<ContactJournal>();
    GameObject* back = makeObject("Back", bus);
    back->transform().setLocalPosition({-1, 0, 0});
    // Back carries no journal, so its contacts show up only in the lines of the zone and the bus:
    // two lines where Front gives three.
    back->AddComponent<BoxCollider>();
    physicsSteps(1);
    ASSERT_EQ(front->GetComponent<BoxCollider>()->attachedRigidbody(), body);

    body->setVelocity({10, 0, 0});
    physicsSteps(100);
    // Front enters first; each pair is told to the child, the body's object and the zone, once.
    EXPECT_THAT(lines(),
                ElementsAre("Zone TriggerEnter Front", "Front TriggerEnter Zone", "Bus TriggerEnter Zone",
                            "Zone TriggerEnter Back", "Bus TriggerEnter Zone", "Zone TriggerExit Front",
                            "Front TriggerExit Zone", "Bus TriggerExit Zone", "Zone TriggerExit Back",
                            "Bus TriggerExit Zone"));
}

TEST_F(PhysicsTest, ShapeChangesAndLateBodiesTakeEffectAtOnce) {
    zone({0, 0, 0}, {2, 2, 2});
    GameObject* b = ball("Ball", {3, 0, 0});
    physicsSteps(2);
    EXPECT_THAT(lines(), IsEmpty());
    // The zone ends at x = 1. With radius 0.5 the ball starts at x = 2.5, with radius 2.5 at 0.5,
    // so it overlaps without having moved.
    b->GetComponent<SphereCollider>()->setRadius(2.5f); // now reaches into the zone
    physicsSteps(1);
    EXPECT_THAT(lines(), ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));

    // A collider that was static moves with a body added to its object afterwards.
    GameObject* crate = makeObject("Crate");
    crate->transform().setPosition({10, 5, 0});
    auto* box = crate->AddComponent<BoxCollider>();
    physicsSteps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* body = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    // 25 steps are half a second, a fall of about 1.3 m from y = 5 to roughly 3.7.
    physicsSteps(25);
    EXPECT_LT(crate->transform().position().y, 4.0f);
    body->setEnabled(false); // static again: it stays where it is
    const float y = crate->transform().position().y;
    physicsSteps(10);
    EXPECT_EQ(crate->transform().position().y, y);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, FallingBallEntersCollisionOnceAndRests) {
    GameObject* ground = makeObject("Ground");
    // Half of the height of 1 below zero puts the top face at y = 0, so a resting ball of radius
    // 0.5 has its centre at 0.5.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({20, 1, 20});
    ground->AddComponent<ContactJournal>();
    GameObject* b = ball("Ball", {0, 3, 0}, true);
    // The fall of 2.5 m takes about 0.7 s, or 36 steps; the rest of the 150 steps give the ball
    // time to settle and would reveal enters repeated while it rests.
    physicsSteps(150);
    EXPECT_THAT(lines(), ElementsAre("Ground CollisionEnter Ball", "Ball CollisionEnter Ground"));
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    const Collision& hit = b->GetComponent<ContactJournal>()->lastCollision;
    // Falling 2.5 m gives sqrt(2 * 9.81 * 2.5) = 7.0 m/s. Speed grows by about 0.2 m/s a step, so
    // the value at impact is only near that, hence the wide tolerance.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.5f),
                0.5f); // the ground rises towards the ball
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.y, 0.9f);
    EXPECT_GT(hit.impulse.y, 0.0f);

    b->GetComponent<Rigidbody>()->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    // At 8 m/s the ball is about 1.4 m up and still rising after these 0.2 s, so it can't have
    // landed again and the exit is the last line.
    physicsSteps(10);
    EXPECT_EQ(lines().back(), "Ball CollisionExit Ground");
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    GameObject* ground = makeObject("Ground");
    ground->setLayer(9);
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({20, 1, 20});
    GameObject* b = ball("Ball", {0, 1, 0}, true);
    b->setLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // One second of free fall takes the ball from y = 1 to about -4; ground that still stopped it
    // would hold it at 0.5.
    physicsSteps(50);
    EXPECT_LT(b->transform().position().y, -2.0f);
    EXPECT_THAT(lines(), IsEmpty());
}

// A zone carried by a kinematic vehicle over static scenery meets only what moves with a body when
// it reports bodies only; otherwise it meets the scenery too.
TEST_F(PhysicsTest, AZoneReportingBodiesOnlyPassesOverTheSceneryAndStillMeetsBodies) {
    for (bool bodiesOnly : {false, true}) {
        lines().clear();
        GameObject* scenery = makeObject("Scenery");
        scenery->AddComponent<BoxCollider>()->setSize({2, 2, 2});
        GameObject* carrier = makeObject("Carrier");
        carrier->transform().setPosition({-6, 0, 0});
        carrier->AddComponent<Rigidbody>()->setIsKinematic(true);
        GameObject* z = zone({0, 0, 0}, {2, 2, 2}, carrier);
        auto* box = z->GetComponent<BoxCollider>();
        box->setEnabled(false); // the choice is made before the zone joins the simulation
        box->reportsBodiesOnly = bodiesOnly;
        box->setEnabled(true);
        GameObject* b = ball("Ball", {6, 0, 0});
        for (int i = 0; i < 60; ++i) {
            carrier->transform().Translate({0.2f, 0, 0}, true);
            physicsSteps(1);
        }
        const bool metScenery = std::count(lines().begin(), lines().end(), "Zone TriggerEnter Scenery") > 0;
        const bool metBall = std::count(lines().begin(), lines().end(), "Zone TriggerEnter Ball") > 0;
        EXPECT_EQ(metScenery, !bodiesOnly) << "bodies only: " << bodiesOnly;
        EXPECT_TRUE(metBall) << "bodies only: " << bodiesOnly;
        for (GameObject* o : {scenery, carrier, b})
            GameObject::Destroy(o);
        physicsSteps(1);
    }
}

// A rule or a layer changed while two colliders touch ends their pair (and a restored rule brings
// it back), whether the change is to the layers' rule or to the layer of a collider that stands.
TEST_F(PhysicsTest, LayerChangesEndAndRestorePairsThatAlreadyTouch) {
    struct Case {
        const char* name;
        void (*separate)(GameObject& zone);
        void (*rejoin)(GameObject& zone);
    };
    const Case cases[] = {
        {"rule", [](GameObject&) { Physics::IgnoreLayerCollision(4, 5); },
         [](GameObject&) { Physics::IgnoreLayerCollision(4, 5, false); }},
        {"layer of the zone", [](GameObject& z) { z.setLayer(6); }, [](GameObject& z) { z.setLayer(5); }},
    };
    // The second case moves the zone to layer 6, which parts it from the ball on layer 4 only
    // because this rule is set.
    Physics::IgnoreLayerCollision(4, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines().clear();
        GameObject* z = zone({0, 0, 0}, {4, 4, 4});
        z->setLayer(5);
        GameObject* b = ball("Ball", {0, 0, 0});
        b->setLayer(4);
        physicsSteps(2);
        c.separate(*z);
        physicsSteps(2);
        // The zone's stay count must stand still over three more steps. That shows the pair has
        // really ended, not just that an exit was sent.
        const int stays = z->GetComponent<ContactJournal>()->stays;
        physicsSteps(3);
        EXPECT_EQ(z->GetComponent<ContactJournal>()->stays, stays);
        c.rejoin(*z);
        physicsSteps(2);
        EXPECT_THAT(lines(),
                    ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Zone TriggerExit Ball",
                                "Ball TriggerExit Zone", "Zone TriggerEnter Ball", "Ball TriggerEnter Zone"));
        GameObject::Destroy(z);
        GameObject::Destroy(b);
        step();
    }
}

// Near, PartA and PartB lie on the z axis around 5, 10 and 15; PartC sits at y = 5, z = 10. The
// parts share the body of their parent, so a hit has to name the part that was struck and not just
// the body.
TEST_F(PhysicsTest, RaycastsHonourLayerMasksTriggersAndNameTheHitCollider) {
    GameObject* near = makeObject("Near");
    near->setLayer(3);
    near->transform().setPosition({0, 0, 5});
    near->AddComponent<BoxCollider>()->setIsTrigger(true);
    GameObject* body = makeObject("Body");
    body->transform().setPosition({0, 0, 10});
    body->AddComponent<Rigidbody>()->setIsKinematic(true);
    GameObject* partA = makeObject("PartA", body);
    partA->AddComponent<BoxCollider>();
    GameObject* partB = makeObject("PartB", body);
    partB->transform().setLocalPosition({0, 0, 5});
    partB->AddComponent<BoxCollider>();
    GameObject* partC = makeObject("PartC", body);
    partC->transform().setLocalPosition({0, 5, 0});
    partC->AddComponent<BoxCollider>();
    physicsSteps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), partA);
    // The hit's transform is that of the object with the body, while gameObject() is the child
    // that has the collider.
    EXPECT_EQ(hit.transform(), &body->transform());
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1 << 3)));
    EXPECT_EQ(hit.gameObject(), partA);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));

    // Removing a compound child must not confuse which child a hit names.
    partA->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), partC);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), partB);

    // Nearest first, and with triggers included. PartA is hidden and PartC is off the line, so two
    // hits are left.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), near);
    EXPECT_EQ(all[1].gameObject(), partB);
}

TEST_F(PhysicsTest, OverlapQueriesFindTouchingColliders) {
    zone({0, 0, 0}, {2, 2, 2});
    GameObject* b = ball("Ball", {3, 0, 0});
    physicsSteps(1);
    // The query sphere spans x = 0.5 to 2.5. It cuts into the zone, which ends at 1, and just
    // meets the ball, which begins at 2.5.
    auto found = Physics::OverlapSphere({1.5f, 0, 0}, 1.0f);
    EXPECT_EQ(found.size(), 2u);
    found = Physics::OverlapSphere({1.5f, 0, 0}, 1.0f, Physics::AllLayers, QueryTriggers::Ignore);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), b);
    EXPECT_TRUE(Physics::OverlapBox({10, 0, 0}, {1, 1, 1}).empty());
}

} // namespace
} // namespace vt::test
