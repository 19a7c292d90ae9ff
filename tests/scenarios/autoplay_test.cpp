#include "game/autoplay/autoplay_run.h"
#include "game/autoplay/menu_pilot.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/store/reward_text.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vantorra::test {

using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

class AutoplayTest : public RealSceneTest {};

// A first-time player's city level 1 played to its end: the tutorial, both stops, a fare, the
// completion panel, and the progress a real play leaves behind.
TEST_F(AutoplayTest, CityLevel1IsPlayedToItsEndThroughTheRealScene) {
    loadLevel(1, 1, false);
    const int cashBefore = SaveData::Instance->TotalCash;
    std::ostringstream out;
    AutoplayOutcome outcome = RunAutoplay(engine(), {1, 1, 30, 600}, out);
    const std::string timeline = out.str();
    ASSERT_TRUE(outcome.completed) << timeline;
    EXPECT_EQ(outcome.stopsReached, 2);
    EXPECT_GE(outcome.faresPaid, 1);
    EXPECT_THAT(timeline, HasSubstr("tutorial step"));
    EXPECT_THAT(timeline, HasSubstr("Stop1 reached"));
    EXPECT_THAT(timeline, HasSubstr("2 passengers boarding"));
    EXPECT_THAT(timeline, HasSubstr("2 passengers alighting")) << "the ones who boarded get off";
    EXPECT_THAT(timeline, HasSubstr("fare paid: +400"));
    EXPECT_THAT(timeline, HasSubstr("level completed"));
    EXPECT_THAT(timeline, HasSubstr("autoplay: mode=1 level=1 result=completed game_s="));
    EXPECT_THAT(timeline, ContainsRegex(" saved=yes fuel=[0-9]+ health=100 collisions=0\n"));
    EXPECT_TRUE(outcome.saved);
    EXPECT_THAT(*SaveData::Instance->Mode1_UnlockedLevel, Contains(2));
    EXPECT_EQ(SaveData::Instance->Mode1_LastSelectedLevel, 2);
    EXPECT_GE(SaveData::Instance->TotalCash, cashBefore + 400 * outcome.faresPaid);
    EXPECT_TRUE(GameManager::Instance().isLevelFinished);
    EXPECT_EQ(services().analytics().eventNames().back(), "CityLevel1Completed");

    // The run ends only once the completion card has paid the level's reward into the save file.
    const auto rewards = gm().levelCompletePanel->GetComponentsInChildren<RewardText>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(rewards[0]->paid());
    EXPECT_GT(rewards[0]->tempNum, 0);
    const std::string coins = std::to_string(SaveData::Instance->TotalCash);
    EXPECT_THAT(timeline, HasSubstr(" coins=" + coins + " saved=yes"));
    std::ifstream file(EG_SaveLoad::GetSavePath());
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_THAT(saved, HasSubstr("\"TotalCash\": " + coins + ","));
}

// From the splash, as a first-time player taps: the privacy notice, the profile (skipped), play, the
// city mode and its level 1, whose story is skipped; then the drive, with the same final line.
TEST_F(AutoplayTest, CityLevel1ChosenThroughTheMenuIsPlayedToItsEnd) {
    ASSERT_TRUE(engine().scenes().loadNow(0));
    std::ostringstream out;
    AutoplayOutcome outcome = RunAutoplayFromMenu(engine(), {1, 1, 30, 600}, out);
    const std::string timeline = out.str();
    ASSERT_TRUE(outcome.completed) << timeline;
    for (const char* tap : {"privacy notice accepted", "profile skipped", "play", "mode chosen",
                            "level chosen", "story skipped"})
        EXPECT_THAT(timeline, HasSubstr(std::string("menu: ") + tap));
    EXPECT_THAT(timeline, HasSubstr("autoplay: mode=1 level=1 result=completed game_s="));
    const SaveData& progress = *SaveData::Instance;
    EXPECT_FALSE(progress.FirstStart);
    EXPECT_EQ(progress.PlayerName, "Guest");
    EXPECT_EQ(GameManager::Instance().CurrentModeSelected, 1);
    EXPECT_THAT(*progress.Mode1_UnlockedLevel, Contains(2));
}

TEST_F(AutoplayTest, ALevelThatCannotBeFinishedEndsAsAFailureAfterTheGameTimeLimit) {
    loadLevel(1, 9); // its task (coins) has no items to collect yet
    std::ostringstream out;
    AutoplayOutcome outcome = RunAutoplay(engine(), {1, 9, 30, 120}, out);
    EXPECT_FALSE(outcome.completed);
    EXPECT_THAT(out.str(), HasSubstr("result=failed"));
}

} // namespace vantorra::test
