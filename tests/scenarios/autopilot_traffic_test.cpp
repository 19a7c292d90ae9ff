/*
 * Lets the autopilot drive the bus through a real level and puts a single broken-down car in its
 * way. The bus must first be moving, then stop close behind the car without touching it, and drive
 * on once the car is released. The checks read the bus's speed, its progress along the driver's
 * path and the pilot's collision count.
 */
#include "engine/traffic/traffic_system.h"
#include "engine/vehicle/vehicle_ai_driver.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/autoplay/autopilot.h"
#include "game/traffic/traffic_component.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

class AutopilotTrafficTest : public RealSceneTest {
protected:
    void play(double seconds) {
        // The pilot has no update of its own in the engine's step, so it is called after each
        // frame, 30 to the second.
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            step();
            pilot_.update();
        }
    }
    vt::VehicleController& vehicle() {
        return *gm().setup().bus()->GetComponentInChildren<vt::VehicleController>();
    }

    Autopilot pilot_;
};

// City level 1 with no traffic but one car that breaks down on the bus's way, 60 m ahead.
TEST_F(AutopilotTrafficTest, TheBusWaitsBehindAStandingCarAndGoesOnOnceItMoves) {
    loadLevel(1, 1);
    TrafficComponent& traffic = *gm().trafficController;
    vt::TrafficSystem& system = *traffic.trafficSystem;
    traffic.nrOfVehicles = 0;
    traffic.InitializeTraffic();
    // A radius of a million metres round the bus clears whatever traffic is left, so the placed
    // car is the only one it can meet.
    system.ClearTrafficInRadius(vehicle().transform().position(), 1e6f);
    play(8);
    auto* driver = vehicle().GetComponent<vt::VehicleAIDriver>();
    ASSERT_TRUE(driver && !driver->path().empty()) << "the autopilot drives";
    ASSERT_GT(vehicle().speed(), 15.0f);
    vt::TrafficVehicle* car = system.PlaceVehicle(driver->path().pointAt(driver->progress() + 60));
    ASSERT_NE(car, nullptr);
    car->brokenDown = true;

    play(25);
    const glm::vec3 d = car->transform().position() - vehicle().transform().position();
    // Takes the bus's front and half the car's length off the level distance between their
    // positions, leaving the space from bumper to bumper while they stand in line; height is left
    // out.
    const float gap = glm::length(glm::vec2(d.x, d.z)) - Autopilot::kBusFront - car->length * 0.5f;
    EXPECT_LT(vehicle().speed(), 1.0f) << "standing behind it";
    EXPECT_GT(gap, 1.5f);
    EXPECT_LT(gap, 12.0f) << "not far back either";
    EXPECT_EQ(pilot_.collisions(), 0);
    EXPECT_FALSE(pilot_.finished());

    car->brokenDown = false;
    // It may first wait for a red light ahead of the car (up to a whole cycle).
    const float waitedAt = driver->progress();
    play(60);
    // The bus stood less than 12 m behind the car, so more than 20 m of progress cannot come from
    // closing the gap alone.
    EXPECT_GT(driver->progress() - waitedAt, 20.0f) << "it drives on behind the car";
    EXPECT_EQ(pilot_.collisions(), 0);
}

} // namespace
} // namespace vantorra::test
