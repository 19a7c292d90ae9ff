/*
 * Drives the bus and two plain vehicles through trigger boxes and checks what the components
 * involved have recorded. The interaction tests load a level through the stops fixture, put a zone
 * with two recorders in the way of the bus and read the calls they kept. The stopping tests build
 * bodies that carry Stoping and follow their mass, their Stopped flag and the shared "Stopping"
 * preference. Objects are moved by setting positions, so physics steps have to run after a move
 * before its effect can be checked.
 */
#include "engine/io/preferences.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/save_data.h"
#include "game/passengers/iintractable.h"
#include "game/passengers/passenger_trigger.h"
#include "game/passengers/stoping.h"
#include "tests/game/passengers/stops_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantorra::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Records what the bus tells it.
class TouchRecorder : public vt::Component, public Iintractable {
    VT_COMPONENT(TouchRecorder)
public:
    void Intract(std::int32_t levelnumber, bool b) override { calls.emplace_back(levelnumber, b); }
    std::vector<std::pair<int, bool>> calls;
};
VT_REGISTER_COMPONENT(TouchRecorder)

class InteractionTest : public StopsTest {
protected:
    // A trigger zone at z 100 with two interaction components.
    vt::GameObject* makeZone() {
        vt::GameObject* zone = makeObject("Pickup");
        zone->transform().setPosition({0, 0, 100});
        auto* box = zone->AddComponent<vt::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({4, 4, 4});
        first_ = zone->AddComponent<TouchRecorder>();
        second_ = zone->AddComponent<TouchRecorder>();
        return zone;
    }
    TouchRecorder* first_ = nullptr;
    TouchRecorder* second_ = nullptr;
};

TEST_F(InteractionTest, TheFirstImplementerHearsTheEntryAndTheExitWithTheCityLevelInEveryMode) {
    SaveData::Instance->Mode1_LastSelectedLevel = 7;
    loadStops(2, 3); // highway level 3; the city level chosen last was 7
    // Written again after the load, so the expected 7 does not depend on what loading does to this
    // field. It differs from the loaded level 3, which tells the two possible sources apart.
    SaveData::Instance->Mode1_LastSelectedLevel = 7;
    makeZone();
    moveBusTo(100);
    moveBusTo(110);
    EXPECT_THAT(first_->calls, ElementsAre(Pair(7, true), Pair(7, false)));
    EXPECT_THAT(second_->calls, IsEmpty()) << "only the first Iintractable component is told";
    EXPECT_EQ(bus()->GetComponent<PassengerTrigger>()->tempLevelNum, 7);
}

TEST_F(InteractionTest, AHiddenBusTellsNothing) {
    loadStops(1, 4);
    makeZone();
    // Hidden before it is moved, so the bus is never active inside the zone.
    bus()->SetActive(false);
    bus()->transform().setPosition({0, 0, 100});
    step(3, 0.021);
    EXPECT_THAT(first_->calls, IsEmpty());
}

class StopingTest : public StopsTest {
protected:
    vt::GameObject* vehicle(const std::string& name, float x) {
        vt::GameObject* v = makeObject(name);
        v->transform().setPosition({x, 0, -50});
        auto* body = v->AddComponent<vt::Rigidbody>();
        // A kinematic body stays where setPosition puts it. The starting mass of 1200 differs from
        // both 700 and 0, so each later mass check proves that a value was written.
        body->setIsKinematic(true);
        body->setMass(1200);
        v->AddComponent<vt::BoxCollider>()->setSize({2, 2, 4});
        v->AddComponent<Stoping>();
        return v;
    }
    float mass(vt::GameObject* v) { return v->GetComponent<vt::Rigidbody>()->mass(); }
    // Keeps the vehicle's x, so the two cars at -5 and 5, each 2 wide, can both stand in the 20
    // wide zone without touching.
    void moveTo(vt::GameObject* v, float z) {
        v->transform().setPosition({v->transform().position().x, 0, z});
        step(2, 0.021);
    }
};

TEST_F(StopingTest, OneVehicleHoldsTheZoneAndAnotherWaitsWithMassZeroUntilItIsReleased) {
    loadStops(1, 3);
    vt::GameObject* zone = makeObject("StopZone");
    zone->setTag("StopHere");
    zone->transform().setPosition({0, 0, 0});
    auto* box = zone->AddComponent<vt::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({20, 4, 6});
    vt::GameObject* a = vehicle("CarA", -5);
    vt::GameObject* b = vehicle("CarB", 5);
    step(2, 0.021);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(vt::Preferences::GetInt("Stopping", -1), 0);

    moveTo(a, 0);
    EXPECT_FLOAT_EQ(mass(a), 700);
    EXPECT_TRUE(a->GetComponent<Stoping>()->Stopped);
    EXPECT_EQ(vt::Preferences::GetInt("Stopping"), 1);
    moveTo(b, 0);
    EXPECT_FLOAT_EQ(mass(b), 0);
    EXPECT_FALSE(b->GetComponent<Stoping>()->Stopped);

    // The release is delayed: the zone is still held about 1.44 s after this move and free at
    // about 1.64 s.
    moveTo(a, 30);
    runFor(1.4);
    EXPECT_EQ(vt::Preferences::GetInt("Stopping"), 1);
    EXPECT_FLOAT_EQ(mass(b), 0);
    runFor(0.2);
    EXPECT_FALSE(a->GetComponent<Stoping>()->Stopped);
    step(2, 0.021);
    EXPECT_FLOAT_EQ(mass(b), 700) << "the waiting vehicle takes the zone once it is free";
    EXPECT_FLOAT_EQ(mass(a), 700) << "the mass is not restored on leaving";
}

} // namespace vantorra::test
