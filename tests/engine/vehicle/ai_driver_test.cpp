/*
 * Drives a bus along waypoints with VehicleAIDriver and checks the route it really took, not only
 * where it ended. The fixture builds a 12 t bus in the grid city, with the driver working beside a
 * VehicleController. Each test hands over a path, sets a limit in km/h and advances the simulation
 * in 0.02 s steps until the driver reports that it has finished or the time is up.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_ai_driver.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// A bus with an AI driver in the grid city (junctions every 80 m, right-hand traffic).
class AIDriverTest : public EngineTest {
protected:
    AIDriverTest() {
        engine().scenes().loadDocument(Json{{"name", "Grid"}, {"world", "worlds/grid_city.json"}},
                                       "grid.json");
        // The bus stays inactive until body, collider and both vehicle components are on it, so
        // none of them is active while another is still to come.
        bus_ = makeObject("Opponent");
        bus_->SetActive(false);
        bus_->transform().setPosition({20, 0.05f, -1.75f});
        bus_->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // east
        bus_->AddComponent<Rigidbody>()->setMass(12000);
        auto* box = bus_->AddComponent<BoxCollider>();
        box->setSize({2.5f, 2.6f, 11.5f});
        // The box reaches from 1.95 - 1.3 = 0.65 m to 3.25 m above the bus's origin, which leaves
        // the space below it to the wheels.
        box->setCenter({0, 1.95f, 0});
        vc_ = bus_->AddComponent<VehicleController>();
        driver_ = bus_->AddComponent<VehicleAIDriver>();
        bus_->SetActive(true);
        vc_->setEngineRunning(true);
    }

    GameObject* bus_;
    VehicleController* vc_;
    VehicleAIDriver* driver_;
};

TEST_F(AIDriverTest, FinishesALoopRoundABlockAtItsSpeedLimitAndStopsAtTheEnd) {
    // Round block r1c1 anticlockwise in the right-hand lanes, turning left at each junction, back
    // to the start: the points are where the lanes cross, with one on each street between.
    const std::vector<glm::vec3> loop{{100, 0, 78.25f},      {161.75f, 0, 78.25f}, {161.75f, 0, 120},
                                      {161.75f, 0, 161.75f}, {120, 0, 161.75f},    {78.25f, 0, 161.75f},
                                      {78.25f, 0, 120},      {78.25f, 0, 78.25f},  {120, 0, 78.25f}};
    // The start is the first waypoint, and the bus still faces east from the fixture, along the
    // first leg. Lanes run 1.75 m from the street's middle, so the street at 80 has its eastbound
    // lane at 80 - 1.75 = 78.25 and the one at 160 its westbound lane at 161.75.
    bus_->transform().setPosition({100, 0.05f, 78.25f});
    driver_->SetPath(loop);
    driver_->speedLimit = 40;
    int arrived = 0;
    Connection c = driver_->arrived.connect([&] { ++arrived; });
    std::vector<float> closest(loop.size(), 1e9f);
    float fastest = 0;
    // At most 90 s of simulated time. The loop is about 354 m, some 32 s at a steady 40 km/h, so
    // the rest is room for pulling away and slowing at corners.
    for (int i = 0; i < 90 * 50 && !driver_->finished(); ++i) {
        step(1, 0.02);
        fastest = std::max(fastest, vc_->speed());
        glm::vec3 p = bus_->transform().position();
        for (std::size_t k = 0; k < loop.size(); ++k)
            closest[k] = std::min(closest[k], glm::length(glm::vec2(p.x - loop[k].x, p.z - loop[k].z)));
    }
    ASSERT_TRUE(driver_->finished());
    EXPECT_EQ(arrived, 1);
    for (std::size_t k = 0; k < loop.size(); ++k) // the corners are cut, the streets followed
        EXPECT_LT(closest[k], k % 2 == 1 ? 6.0f : 1.5f) << "waypoint " << k;
    EXPECT_LE(fastest, 40.0f + 2.0f);
    // Without a lower bound, a bus that crept round would also keep the limit.
    EXPECT_GT(fastest, 35.0f);
    step(100, 0.02);
    EXPECT_LT(vc_->speed(), 0.5f);
    EXPECT_LT(glm::length(bus_->transform().position() - loop.back()), driver_->stopDistance + 2.5f);
    EXPECT_GT(bus_->transform().up().y, 0.99f);
}

TEST_F(AIDriverTest, WaitsForTheEngineAndFollowsAPathObject) {
    GameObject* path = makeObject("AIBusPath");
    for (float x : {20.0f, 60.0f, 150.0f})
        makeObject("Point", path)->transform().setPosition({x, 0, -1.75f});
    vc_->KillEngine();
    // The first point is where the bus already stands, so the path begins with a waypoint that is
    // reached at once; 130 m remain to the last.
    driver_->SetPath(*path);
    driver_->speedLimit = 50;
    // Two seconds with a path but a dead engine: the driver must neither move the bus nor need a
    // new path once the engine runs.
    step(100, 0.02);
    EXPECT_LT(vc_->speed(), 0.5f);
    vc_->setEngineRunning(true);
    step(30 * 50, 0.02);
    EXPECT_TRUE(driver_->finished());
    EXPECT_NEAR(bus_->transform().position().x, 150.0f - driver_->stopDistance, 2.5f);
    EXPECT_NEAR(bus_->transform().position().z, -1.75f, 0.5f);
}

} // namespace
} // namespace vt::test
