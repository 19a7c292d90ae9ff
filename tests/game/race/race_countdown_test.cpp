// The race countdown: its counts in turn, the go signal at 12 s, the controls locked until then.
#include "game/core/game_manager.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorra::test {
namespace {

// Count displays 0 to 4 ("GO!" last) on the display, as the race scene has them.
void CountDisplays(vt::Json& scene) {
    for (vt::Json& object : scene["objects"]) {
        if (object["name"] == "Canvas")
            for (int i = 0; i < 5; ++i)
                object["children"].push_back({{"name", "Count" + std::to_string(i)}, {"active", false}});
        if (!object.contains("components")) continue;
        for (vt::Json& component : object["components"])
            if (component["type"] == "GameManagerU")
                for (int i = 0; i < 5; ++i)
                    component["raceCountDowns"].push_back("/Canvas/Count" + std::to_string(i));
    }
}

TEST_F(GameplayTest, TheCountdownShowsItsCountsInTurnAndReleasesTheBusAtTwelveSeconds) {
    loadLevel(3, 1, CountDisplays);
    auto countShown = [&] {
        int shownCount = -1;
        for (int i = 0; i < 5; ++i)
            if (shown("/Canvas/Count" + std::to_string(i))) {
                EXPECT_EQ(shownCount, -1) << "one count at a time";
                shownCount = i;
            }
        return shownCount;
    };
    // Seconds since the first count, and the count shown then.
    const std::pair<double, int> expected[] = {{0.5, 0}, {2.9, 0},  {3.1, 1}, {6.9, 1},
                                               {7.1, 2}, {10.9, 2}, {11.1, 3}};
    double at = 0;
    for (auto [seconds, count] : expected) {
        runFor(seconds - at);
        at = seconds;
        SCOPED_TRACE(seconds);
        EXPECT_EQ(countShown(), count);
        EXPECT_FALSE(gm().setup().busControls().engineRunning()) << "the bus stays on the grid";
        EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp"));
        EXPECT_FALSE(GameManager::Instance().StartGamePlay);
    }
    runFor(12.1 - at);
    EXPECT_EQ(countShown(), 4) << "GO!";
    EXPECT_TRUE(gm().setup().busControls().engineRunning());
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/UIGrp/PauseButton"));
    runFor(2);
    EXPECT_EQ(countShown(), -1);
}

} // namespace
} // namespace vantorra::test
