/*
 * Moves objects along a fixed path for simulated time and compares their position with speed times
 * time. The fixture's helper gives each mover the same 20 m path with one right-angled corner, so
 * the expected points can be worked out by hand. The tests cover pausing, the three behaviours at
 * the end of the path, headings changed from outside, and a kinematic body moved by the physics
 * step. Each begins with a single step because a mover sets off on its first frame, and that
 * step's distance is part of every expected value.
 */
#include "engine/path/path_mover.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// Counts each entry and exit, so a trigger reported again in every step of one overlap would show
// as a number above 1.
class ZoneCounter : public Component {
    VT_COMPONENT(ZoneCounter)
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    int enters = 0, exits = 0;
};
VT_REGISTER_COMPONENT(ZoneCounter)

class PathMoverTest : public EngineTest {
protected:
    PathMover* mover(GameObject* object, float speed) {
        auto* m = object->AddComponent<PathMover>();
        m->speed = speed;
        // With 0 the tests expect the mover to face its way at once, with no gradual turn to allow
        // for.
        m->turnSpeed = 0;
        m->SetPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}); // 20 m: east, then north
        return m;
    }
};

TEST_F(PathMoverTest, MovesAtItsSpeedFacingItsWayAndSignalsTheEnd) {
    GameObject* walker = makeObject("Walker");
    PathMover* m = mover(walker, 2);
    int ends = 0;
    Connection c = m->reachedEnd.connect([&] { ++ends; });
    step(1, 0.1); // starts on its first frame
    runFor(3, 10);
    // 0.1 s and 3 s at 2 m/s make 6.2 m, still on the eastward leg.
    EXPECT_NEAR(walker->transform().position().x, 6.2f, 0.01f);
    EXPECT_NEAR(walker->transform().forward().x, 1.0f, 1e-4f);

    m->Pause();
    runFor(2, 10);
    // Two seconds paused add nothing, so the distance goes on from 6.2 m after Resume.
    EXPECT_NEAR(walker->transform().position().x, 6.2f, 0.01f);
    EXPECT_FALSE(m->isMoving());
    m->Resume();
    runFor(4, 10); // 14.2 m along: 4.2 m north of the corner
    EXPECT_NEAR(walker->transform().position().x, 10.0f, 0.01f);
    EXPECT_NEAR(walker->transform().position().z, 4.2f, 0.01f);
    EXPECT_NEAR(walker->transform().forward().z, 1.0f, 1e-4f);
    // Another 10 m would lead to 24.2 m, past the end at 20 m. The mover must stop exactly on the
    // last point and signal once.
    runFor(5, 10);
    EXPECT_TRUE(m->finished());
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(walker->transform().position().z, 10.0f, 1e-4f);
    m->Resume(); // finished: stays
    runFor(1, 10);
    EXPECT_EQ(ends, 1);

    m->StartMoving(); // from the start again
    step(1, 0.1);
    EXPECT_NEAR(walker->transform().position().x, 0.2f, 0.01f);
}

// On a straight stretch the heading is not written again, but a turn by hand is put right.
TEST_F(PathMoverTest, AMoverTurnedByHandFacesItsWayAgain) {
    GameObject* walker = makeObject("Walker");
    mover(walker, 2);
    step(1, 0.1);
    runFor(1, 10);
    walker->transform().setRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    step(1, 0.1);
    EXPECT_NEAR(walker->transform().forward().x, 1.0f, 1e-4f);

    GameObject* parent = makeObject("Carrier");
    walker->transform().SetParent(&parent->transform());
    // Turns the walker in the world without touching its own rotation, so a check of the local
    // heading alone would miss it.
    parent->transform().setRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
    step(1, 0.1);
    EXPECT_NEAR(walker->transform().forward().x, 1.0f, 1e-4f) << "its parent turned under it";
}

TEST_F(PathMoverTest, LoopsAndTurnsBackAtEachEnd) {
    struct Case {
        PathEnd mode;
        glm::vec3 after25s; // 50 m at 2 m/s on the 20 m path
    };
    // With the first step the mover covers 50.2 m. Looping, that is two rounds and 10.2 m; going
    // back and forth, it is 20 m out, 20 m back and 10.2 m out again. Both finish 0.2 m past the
    // corner, within the 0.3 m allowed.
    for (Case c : {Case{PathEnd::Loop, {10, 0, 0}}, Case{PathEnd::PingPong, {10, 0, 0}}}) {
        GameObject* walker = makeObject("Walker");
        PathMover* m = mover(walker, 2);
        m->atEnd = c.mode;
        int ends = 0;
        Connection conn = m->reachedEnd.connect([&] { ++ends; });
        step(1, 0.1);
        runFor(25, 10);
        EXPECT_LT(glm::length(walker->transform().position() - c.after25s), 0.3f);
        // Signalled at 20 m and at 40 m. For PingPong the second is the return to the start, so
        // both ends of the path count.
        EXPECT_EQ(ends, 2);
        EXPECT_TRUE(m->isMoving());
        // The handler holds a reference to `ends`, which goes away with this pass, so the mover
        // must not live on to signal into the next one.
        GameObject::Destroy(walker);
        step(1, 0.1);
    }
}

TEST_F(PathMoverTest, AKinematicBodyMovesInTheStepAndMeetsTriggersOnce) {
    GameObject* zone = makeObject("StopZone");
    // Halfway along the northward leg, so the car drives through the zone once and out the other
    // side.
    zone->transform().setPosition({10, 0, 5});
    auto* box = zone->AddComponent<BoxCollider>();
    box->setSize({4, 2, 2});
    box->setIsTrigger(true);
    auto* counter = zone->AddComponent<ZoneCounter>();
    GameObject* car = makeObject("Car");
    car->AddComponent<Rigidbody>()->setIsKinematic(true);
    car->AddComponent<BoxCollider>();
    PathMover* m = mover(car, 5);
    step(1, 0.02);
    runFor(1, 50);
    // 0.1 m from the first step and 50 steps of 0.1 m.
    EXPECT_NEAR(car->transform().position().x, 5.1f, 0.01f); // one 0.1 m move per physics step
    // Four more seconds at 5 m/s would make 25.1 m, enough to leave the zone and reach the end at
    // 20 m.
    runFor(4, 50);
    EXPECT_TRUE(m->finished());
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 1);
}

} // namespace
} // namespace vt::test
