/*
 * Runs the whole game headless for a second at a time on a temporary data folder and checks the
 * save it leaves there. Each run resets the records in memory but keeps the folder, so a second
 * run in one test meets the first one's files as a restarted game would. The last test uses the
 * fixture's own engine instead, to check that a level does not replace progress that is already
 * loaded.
 */
#include "app/game_app.h"
#include "engine/io/json_fields.h"
#include "engine/io/preference_store.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vantorra {
namespace {

vt::Json ReadSave(const vt::test::TempFolder& folder) {
    std::ifstream file(folder.file("SavedGame.json"));
    std::stringstream text;
    text << file.rdbuf();
    return vt::Json::parse(text.str());
}

class StartUpTest : public test::GameTest {
protected:
    // One run of the game, as from the command line, in a fresh process.
    int run(int scene = 0) {
        test::ResetGameRecords();
        vt::CommandLine options;
        options.headless = true;
        options.dataDir = folder_.path();
        options.seconds = 1;
        options.scene = scene;
        return vt::RunGame(options);
    }
    void expectValidDefaultSave() {
        vt::Json save = ReadSave(folder_);
        EXPECT_EQ(save["TotalCash"], 200);
        std::string stamp = save["hashOfSaveData"];
        EXPECT_EQ(stamp.size(), 64u);
        EXPECT_EQ(stamp.find_first_not_of("0123456789abcdef"), std::string::npos);
        // The hash is computed anew from the current record, so this must be called while the
        // record of the last run is still in memory.
        EXPECT_EQ(stamp, EG_SaveLoad::HashGenerator(EG_SaveLoad::SaveObjectJSON()));
    }
    vt::test::TempFolder folder_;
};

TEST_F(StartUpTest, TheSplashCreatesTheSaveAndResetsAHandEditedOne) {
    ASSERT_EQ(run(), 0);
    expectValidDefaultSave();
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_EQ(vt::PreferenceStore(folder_.file("preferences.db")).getInt("IS_FIRST_TIME_NOT"), 1);

    vt::Json save = ReadSave(folder_);
    // Only the cash changes; the old stamp stays in the file and no longer matches its content.
    save["TotalCash"] = 100000;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next run reads it.
    std::ofstream(folder_.file("SavedGame.json")) << save.dump(4);
    log_.clear();
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(
        log().contains(vt::LogLevel::Warning, "Save file modification detected, Resetting your progress !"));
    expectValidDefaultSave();
    EXPECT_EQ(SaveData::Instance->TotalCash, 200);
}

TEST_F(StartUpTest, GameplayScenesLoadTheProgressWhenStartedDirectly) {
    for (int scene : {3, 4, 5}) {
        SCOPED_TRACE(scene);
        // Without this, the second and third scenes would find the save of the one before and not
        // have to create their own.
        std::filesystem::remove(folder_.file("SavedGame.json"));
        ASSERT_EQ(run(scene), 0);
        EXPECT_TRUE(GameManager::Instance().Initialized);
        expectValidDefaultSave();
    }
}

TEST_F(StartUpTest, TheGuardLeavesAnAlreadyLoadedRecordAlone) {
    GameManager::Instance().Initialized = true;
    // 777 differs from the default of 200, so a reset or reload would show.
    SaveData::Instance->TotalCash = 777;
    engine().scenes().loadNow(3);
    step(2);
    EXPECT_EQ(SaveData::Instance->TotalCash, 777);
    // The level start writes the record (its control scheme); what it writes is the loaded record.
    if (std::filesystem::exists(EG_SaveLoad::GetSavePath())) {
        std::ifstream file(EG_SaveLoad::GetSavePath());
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(vt::Json::parse(text.str())["TotalCash"], 777);
    }
}

} // namespace
} // namespace vantorra
