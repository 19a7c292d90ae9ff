/*
 * Checks the street life placed in city level 2: a car that parks, walkers who stop at a kerb,
 * visitors who gather at a bench and a passenger who turns to a shelter. The fixture loads the
 * level and starts driving before each test, so the waits count from there. Objects are looked up
 * by name, given time to act, then checked by position, facing, movement state or animation. Where
 * the bus matters, the tests place it directly instead of driving it.
 */
#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/path/path_mover.h"
#include "engine/path/waypoint_path.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <string>

namespace vantorra::test {
namespace {

// Visits every object, so the last one wins if several share the name; the result is null if none
// has it.
vt::GameObject* Named(vt::World& world, const std::string& name) {
    vt::GameObject* found = nullptr;
    world.forEachObject([&](vt::GameObject& o) {
        if (o.name() == name) found = &o;
    });
    return found;
}

// Drops the height, so that slopes and differing pivot heights don't count in distances and
// directions.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

// Whether `who` faces `what` about the vertical, within a few degrees.
bool Faces(const vt::GameObject& who, const vt::GameObject& what) {
    // The two objects must stand apart on the ground plane: normalising a zero vector gives no
    // usable direction.
    const glm::vec3 to = Flat(what.transform().position() - who.transform().position());
    // The dot product of two unit vectors is the cosine of the angle between them, and 0.99
    // corresponds to about 8 degrees.
    return glm::dot(glm::normalize(Flat(who.transform().forward())), glm::normalize(to)) > 0.99f;
}

// City level 2 drives past the town-hall square: the people placed there, a car that parks in the
// street ahead of the first turn and a passenger waiting by the first stop.
class StreetScenesTest : public RealSceneTest {
protected:
    // The base set-up has to run first, since loading the level relies on the fixture.
    void SetUp() override {
        RealSceneTest::SetUp();
        loadLevel(1, 2);
        startDriving();
    }
    vt::GameObject& named(const std::string& name) {
        vt::GameObject* o = Named(world(), name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
};

TEST_F(StreetScenesTest, TheCarPullsUpAtTheKerbAndStaysParked) {
    vt::GameObject& car = named("ParkingCar");
    auto* mover = car.GetComponent<vt::PathMover>();
    // The last waypoint is the parking spot, used both to check where the car stands and to place
    // the bus near it.
    const std::vector<glm::vec3> path = vt::WaypointsOf(*mover->pathObject);
    runFor(50);
    EXPECT_FALSE(mover->isMoving());
    const glm::vec3 parked = car.transform().position();
    EXPECT_LT(glm::distance(Flat(parked), Flat(path.back())), 0.5f) << "it stands at its spot";
    // The bus drives past the end of its street; nothing sets the car off again.
    gm().setup().bus()->transform().setPosition(path.back() + glm::vec3(30, 0, 5));
    // The parked position was taken before the bus moved, so any restart in these 20 s would show
    // as a shift.
    runFor(20);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_LT(glm::distance(parked, car.transform().position()), 0.01f);
}

TEST_F(StreetScenesTest, WalkersRoundTheSquareStopAtTheKerbByTheCrossingAndStandThere) {
    const glm::vec3 kerb = named("CrossingStop").transform().position();
    for (const char* name : {"RoundWalker", "SlantWalker"}) {
        SCOPED_TRACE(name);
        vt::GameObject& walker = named(name);
        const glm::vec3 start = walker.transform().position();
        // The waits run one after the other, so the second walker is measured over seconds 10 to
        // 20 and the 60 s below start after both.
        runFor(10);
        EXPECT_GT(glm::distance(start, walker.transform().position()), 8) << "it walks";
    }
    runFor(60);
    for (const char* name : {"RoundWalker", "SlantWalker"}) {
        SCOPED_TRACE(name);
        vt::GameObject& walker = named(name);
        // A disabled agent tells a final stop from a pause on the way.
        EXPECT_FALSE(walker.GetComponent<vt::NavMeshAgent>()->enabled()) << "stopped for good";
        const glm::vec3 at = walker.transform().position();
        // The allowed area is a strip, narrow in z (2 either way) and long in x (13 either way),
        // so the walkers needn't share one spot.
        EXPECT_LT(std::abs(at.z - kerb.z), 2.0f) << "on the pavement before the crossing";
        EXPECT_LT(std::abs(at.x - kerb.x), 13.0f);
        EXPECT_TRUE(walker.GetComponent<vt::Animation>()->IsPlaying("idle"));
    }
}

TEST_F(StreetScenesTest, VisitorsCrossTheSquareToTheBenchAndStandAboutThere) {
    runFor(70);
    const vt::GameObject& bench = named("Bench");
    for (const char* name : {"Visitor1", "Visitor2", "Waiting"}) {
        SCOPED_TRACE(name);
        vt::GameObject& visitor = named(name);
        EXPECT_LT(glm::distance(Flat(visitor.transform().position()), Flat(bench.transform().position())),
                  5.0f);
        EXPECT_TRUE(visitor.GetComponent<vt::Animation>()->IsPlaying("idle"));
    }
}

TEST_F(StreetScenesTest, ThePassengerByTheStopTurnsToTheShelter5SecondsAfterTheBusDrivesIn) {
    vt::GameObject& passenger = named("WaitingPassenger");
    // The shelter is found under the passenger's own parent, so a shelter elsewhere in the level
    // can't be picked up.
    const vt::GameObject& shelter = passenger.transform().parent()->Find("Shelter")->gameObject();
    const glm::vec3 before = passenger.transform().position();
    EXPECT_FALSE(Faces(passenger, shelter)) << "it looks down the road";
    // The bus's front in the zone before the stop's own.
    const vt::Transform& stop = named("Stop1").transform();
    // Puts the bus 15 units behind the stop along its forward direction, turned the same way as
    // the stop.
    gm().setup().bus()->transform().setPositionAndRotation(stop.position() - stop.forward() * 15.0f,
                                                           stop.rotation());
    // 4.8 s and then 5.2 s bracket the 5 s delay.
    runFor(4.8);
    EXPECT_FALSE(Faces(passenger, shelter));
    runFor(0.4);
    EXPECT_TRUE(Faces(passenger, shelter));
    const float moved = glm::distance(before, passenger.transform().position());
    // Turning comes with a small step: the lower bound proves that it was taken, the upper one
    // that the passenger didn't walk on.
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 0.05f) << "one step of a frame's length";
}

} // namespace
} // namespace vantorra::test
