/*
 * Drives the story cut-scene through its three ways out: playing to the end, skipping, and leaving
 * by the replay or title button. Each test enters through restartCityLevel1 and then steps time in
 * stretches that land just before and just after an expected change. The active scene's build
 * index tells whether the story is still on.
 */
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/gameplay/mode_table.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

constexpr int kStoryScene = 2;
const std::string kSkip = "/Canvas/SkipButton";

// The story cut-scene (content/scenes/2_cutscene.json) as the player meets it: restarting city
// level 1 plays it, and it leads on to the city.
class StoryCutSceneTest : public RealSceneTest {
protected:
    int scene() const { return vt::SceneManager::GetActiveScene().buildIndex; }
    int cityScene() const { return ModeTable::Get(Mode::City).scene; }
    // ASSERT macros return from the function they stand in, so this helper and expectCityLevel1
    // have to return void.
    void restartCityLevel1() {
        loadLevel(1, 1);
        gm().OnClickRestart();
        step();
        ASSERT_EQ(scene(), kStoryScene);
    }
    void expectCityLevel1() {
        ASSERT_EQ(scene(), cityScene());
        ASSERT_TRUE(GameManagerU::instance);
        EXPECT_EQ(gm().setup().mode(), 1);
        EXPECT_EQ(gm().setup().levelNumber(), 1);
    }
};

TEST_F(StoryCutSceneTest, RestartingCityLevel1PlaysTheStoryThroughAndLandsInTheLevel) {
    restartCityLevel1();
    EXPECT_EQ(errors(), "");
    int groups = 0;
    // Each visible group adds 1. shown() also fails on a missing object, so all three groups must
    // exist even though one is visible.
    for (int g = 0; g < 3; ++g)
        groups += shown("/Passengers/Group" + std::to_string(g));
    EXPECT_EQ(groups, 1) << "one staging of the first passengers";

    runFor(2.5);
    EXPECT_EQ(textOf("/Canvas/Title"), "Dawn at the city depot");
    // 2.5 + 15.5 puts this at 18 s; the next checks come at 28 s, with time back to normal, and at
    // 36 s, in the city.
    runFor(15.5); // in the slowed-down moment at the stop
    EXPECT_LT(vt::Time::timeScale(), 1);
    runFor(10);
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1);
    EXPECT_EQ(scene(), kStoryScene) << "the story is still playing";
    runFor(8);
    expectCityLevel1();
    EXPECT_EQ(errors(), "");
}

TEST_F(StoryCutSceneTest, TheSkipButtonComesAfter5SecondsAndTheCityLoadsASecondAfterThePress) {
    restartCityLevel1();
    // 4.9 s and then 5.1 s bracket the button's appearance; 0.9 s and 1.1 s after the press
    // bracket the scene change in the same way.
    runFor(4.9);
    EXPECT_FALSE(shown(kSkip));
    runFor(0.2);
    ASSERT_TRUE(shown(kSkip));
    press(kSkip);
    EXPECT_TRUE(shown("/Canvas/Loading"));
    runFor(0.9);
    EXPECT_EQ(scene(), kStoryScene);
    runFor(0.2);
    expectCityLevel1();
}

TEST_F(StoryCutSceneTest, ReplayPlaysTheStoryFromItsStartAndTheTitleButtonGoesBackToTheSplash) {
    restartCityLevel1();
    // Far enough in that finding the opening title 2.5 s after the replay shows a restart and not
    // a continuation.
    runFor(12);
    press("/Canvas/ReplayButton");
    step();
    ASSERT_EQ(scene(), kStoryScene);
    runFor(2.5);
    EXPECT_EQ(textOf("/Canvas/Title"), "Dawn at the city depot") << "from its start";

    press("/Canvas/TitleButton");
    EXPECT_FALSE(shown("/Sequence")) << "the sequence stops at once";
    runFor(0.9);
    EXPECT_EQ(scene(), kStoryScene);
    runFor(0.2);
    EXPECT_EQ(scene(), 0);
    EXPECT_EQ(errors(), "");
}

} // namespace
} // namespace vantorra::test
