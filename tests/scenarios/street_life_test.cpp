#include "engine/core/game_object.h"
#include "engine/path/path_mover.h"
#include "game/traffic/traffic_car_horn.h"
#include "game/traffic/traffic_intraction.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantorra::test {
namespace {

std::vector<vt::GameObject*> Cars(vt::World& world) {
    std::vector<vt::GameObject*> cars;
    world.forEachObject([&](vt::GameObject& o) {
        if (o.CompareTag("car1") && o.activeInHierarchy()) cars.push_back(&o);
    });
    return cars;
}

// City level 1: two cars go round the block beside Elm Street, and wait for the bus when it
// meets one of them head on.
TEST_F(RealSceneTest, TheCarsOfABlockLoopDriveRoundItAndWaitForTheBusTheyMeet) {
    loadLevel(1, 1);
    startDriving();
    std::vector<vt::GameObject*> cars = Cars(world());
    ASSERT_EQ(cars.size(), 2u);
    vt::GameObject* car = cars[0];
    auto* angry = car->GetComponent<Traffic_Intraction>();
    ASSERT_TRUE(angry && angry->AngryEmoji && angry->audioSource);
    auto* lights = car->GetComponentInChildren<TrafficCarHorn>();
    ASSERT_TRUE(lights && lights->HeadLights.size() == 2 && lights->HeadLights[0] && lights->HeadLights[1]);
    const glm::vec3 before = car->transform().position();
    runFor(4);
    ASSERT_GT(glm::distance(before, car->transform().position()), 10) << "it drives its loop";

    // The bus stands in the car's way, on the other lane, facing it.
    vt::GameObject* bus = gm().setup().bus();
    const vt::Transform& at = car->transform();
    bus->transform().setPositionAndRotation(at.position() + at.forward() * 18.0f - at.right() * 3.5f,
                                            glm::quatLookAtLH(-at.forward(), glm::vec3(0, 1, 0)));
    runFor(0.5);
    auto* mover = car->GetComponent<vt::PathMover>();
    const glm::vec3 waiting = car->transform().position();
    runFor(2);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_LT(glm::distance(waiting, car->transform().position()), 0.01f);

    bus->transform().setPosition(bus->transform().position() + glm::vec3(0, 0, 300));
    runFor(3);
    EXPECT_TRUE(mover->isMoving()) << "it goes on once the bus is gone";
}

vt::GameObject* Named(vt::World& world, const std::string& name) {
    vt::GameObject* found = nullptr;
    world.forEachObject([&](vt::GameObject& o) {
        if (o.name() == name) found = &o;
    });
    return found;
}

// City level 4: once its stop is armed, the other bus pulls in, waits at the stop-hold zone for
// 20 s and drives off.
TEST_F(RealSceneTest, TheScriptedBusOfCityLevel4WaitsAtItsStopHoldZoneAndDrivesOff) {
    loadLevel(1, 4);
    startDriving();
    vt::GameObject* other = Named(world(), "ScriptedBus");
    ASSERT_TRUE(other);
    other->transform().parent()->gameObject().SetActive(true); // its stop is armed
    auto* mover = other->GetComponent<vt::PathMover>();
    runFor(8);
    EXPECT_FALSE(mover->isMoving()) << "it stands at the stop";
    const glm::vec3 stand = other->transform().position();
    runFor(14);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_LT(glm::distance(stand, other->transform().position()), 0.01f);
    runFor(6);
    EXPECT_TRUE(mover->isMoving()) << "it pulls away 20 s after it came";
}

} // namespace
} // namespace vantorra::test
