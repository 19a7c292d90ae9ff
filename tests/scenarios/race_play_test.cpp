// Races in the real highway scene: the opponent drives its course from the go signal, crosses the
// finish and brakes to a stop beyond it; a player at race pace wins, a slow one loses.
#include "engine/vehicle/vehicle_ai_driver.h"
#include "game/autoplay/race_pilot.h"
#include "game/core/game_manager.h"
#include "game/gameplay/level.h"
#include "game/race/handle_traffic.h"
#include "game/race/position_counter.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace vantorra::test {
namespace {

TEST_F(RealSceneTest, TheOpponentDrivesTheFirstRaceToTheFinishAndStopsBeyondIt) {
    loadLevel(3, 1);
    vt::GameObject* opponent = gm().OpponentBus2.get(); // the player drives bus 0
    ASSERT_TRUE(opponent && opponent->activeSelf());
    const vt::GameObject* finish = Level::instance->finistPosition.get();
    const glm::vec3 start = opponent->transform().position();
    runFor(11.5);
    EXPECT_LT(glm::distance(opponent->transform().position(), start), 0.5f)
        << "held on the grid by the countdown";
    runFor(58.5); // the go signal at 12 s, then about 30 s of racing for a good driver
    EXPECT_EQ(PositionCounter::FinishCounter, 1) << "the opponent crossed the line";
    EXPECT_TRUE(opponent->GetComponent<HandleTraffic>()->braked());
    const PositionCounter* zone = finish->GetComponent<PositionCounter>();
    EXPECT_EQ(zone->outcome(), PositionCounter::Outcome::Racing)
        << "nothing is decided until the player arrives";
    EXPECT_LT(BusControls::Of(opponent).speed(), 1.0f) << "it stops beyond the line";
    const glm::vec3 beyond = opponent->transform().position() - finish->transform().position();
    EXPECT_GT(glm::dot(beyond, finish->transform().forward()), 0.0f);
    EXPECT_LT(glm::length(beyond), 250.0f);
    EXPECT_EQ(errors(), "");
}

// Race pace wins the first race; the same line driven at 60 km/h loses it.
TEST_F(RealSceneTest, AGoodDriverWinsTheFirstRaceAndASlowOneLosesIt) {
    for (const float pace : {0.0f, 60.0f}) {
        SCOPED_TRACE(pace);
        loadLevel(3, 1);
        RacePilot pilot;
        double clock = 0;
        auto drive = [&](double seconds) {
            for (const double end = clock + seconds; clock < end; clock += 0.1) {
                runFor(0.1);
                pilot.update(clock, [](const std::string&) {});
            }
        };
        drive(12.5);
        auto* driver = gm().setup().bus()->GetComponent<vt::VehicleAIDriver>();
        ASSERT_TRUE(driver) << "the pilot drives from the go signal";
        if (pace > 0) driver->speedLimit = pace;
        drive(80);
        const PositionCounter* zone = Level::instance->finistPosition->GetComponent<PositionCounter>();
        EXPECT_EQ(zone->outcome(), pace > 0 ? PositionCounter::Outcome::Lost : PositionCounter::Outcome::Won);
        EXPECT_EQ(gm().hud().failureShowing(), pace > 0);
    }
}

} // namespace
} // namespace vantorra::test
