#include "app/game_app.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantorra {
namespace {

// A save file written by an earlier build of the game, after four completed levels. Every later
// build must load it with its progress, not reset it as tampered.
class SaveCompatibilityTest : public test::GameTest {};

TEST_F(SaveCompatibilityTest, AnEarlierBuildsSaveLoadsWithItsProgress) {
    vt::test::TempFolder folder;
    std::filesystem::copy_file(VT_TEST_DATA_DIR "/saves/progress_after_four_levels.json",
                               folder.file("SavedGame.json"));
    test::ResetGameRecords();
    vt::CommandLine options;
    options.headless = true;
    options.dataDir = folder.path();
    options.seconds = 1;
    ASSERT_EQ(vt::RunGame(options), 0);

    EXPECT_FALSE(log().contains("Resetting your progress"));
    const SaveData& progress = *SaveData::Instance;
    EXPECT_EQ(progress.TotalCash, 2200);
    EXPECT_EQ(progress.ControlSelected, 1);
    EXPECT_EQ(*progress.Mode1_UnlockedLevel, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress.Mode1_LastSelectedLevel, 4);
    EXPECT_EQ(*progress.Mode4_UnlockedLevel, (std::vector<int>{1, 2}));
    EXPECT_EQ(progress.Mode4_LastSelectedLevel, 2);
    EXPECT_TRUE(progress.isShowTutorial);
}

} // namespace
} // namespace vantorra
