#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/data_folder_lock.h"
#include "engine/io/preferences.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "tests/scenarios/real_scene_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantorra::test {
namespace {

std::string Errors(const vt::LogCapture& log) {
    std::string out;
    // Traces are the game's own records ("level fail", an ad that found no fill), not faults.
    for (const vt::LogLine& line : log.lines())
        if (line.level == vt::LogLevel::Error && !line.trace) out += line.text + "\n";
    return out;
}

// `vantorra --headless --mode M --level L --seconds 60` for a level of each mode: the run ends
// normally, nothing is logged as an error, and the save file holds the prepared records.
TEST(CommandLineLevels, AMinuteOfALevelOfEachModeRunsWithoutErrors) {
    struct Case {
        int mode, level;
        const char* lastSelected;
        const char* unlocked;
    };
    for (Case c : {Case{1, 7, "Mode1_LastSelectedLevel", "Mode1_UnlockedLevel"},
                   Case{2, 4, "Mode2_LastSelectedLevel", "Mode2_UnlockedLevel"},
                   Case{3, 6, "Mode3_LastSelectedLevel", "Mode3_UnlockedLevel"},
                   Case{4, 9, "Mode4_LastSelectedLevel", "Mode4_UnlockedLevel"}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ResetGameRecords();
        vt::test::TempFolder data;
        vt::LogCapture log;
        vt::ParseResult parsed =
            vt::ParseCommandLine({"--headless", "--data-dir", data.path(), "--mode", std::to_string(c.mode),
                                  "--level", std::to_string(c.level), "--seconds", "60"});
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(vt::RunGame(parsed.options), 0);
        EXPECT_EQ(Errors(log), "");
        EXPECT_EQ(GameManager::Instance().CurrentModeSelected, c.mode);

        std::ifstream file(data.file(EG_SaveLoad::kFileName));
        std::stringstream text;
        text << file.rdbuf();
        vt::Json saved = vt::Json::parse(text.str());
        EXPECT_EQ(saved[c.lastSelected], c.level);
        const vt::Json& list = saved[c.unlocked];
        EXPECT_NE(std::find(list.begin(), list.end(), c.level), list.end());
    }
    ResetGameRecords();
}

// The mode and the level are checked against the mode table once the content is known: a run
// that asks for what the table lacks ends at once with the reason, and so does one whose content
// has no mode table.
TEST(CommandLineLevels, TheLevelMustBelongToTheModeOfTheContent) {
    vt::test::TempFolder empty;
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    for (const Case& c :
         {Case{{"--mode", "1", "--level", "21"}, "mode 1 has levels 1 to 20, not 21"},
          Case{{"--mode", "3", "--level", "11"}, "mode 3 has levels 1 to 10, not 11"},
          Case{{"--mode", "5"}, "there is no mode 5 (1 city, 2 highway, 3 race, 4 offroad)"},
          Case{{"--mode", "1", "--content", empty.path()}, "there is no mode 1"},
          Case{{"--mode", "1", "--content", empty.path()}, "rules/modes.json: cannot be read"}}) {
        SCOPED_TRACE(c.error);
        ResetGameRecords();
        vt::test::TempFolder data;
        vt::LogCapture log;
        std::vector<std::string> args{"--headless", "--data-dir", data.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        vt::ParseResult parsed = vt::ParseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(vt::RunGame(parsed.options), 2);
        const std::string errors = Errors(log);
        EXPECT_NE(errors.find("--mode/--level: "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
    ResetGameRecords();
    vt::Resources::SetContentRoot(VT_DEFAULT_CONTENT_DIR);

    EXPECT_NE(vt::ParseCommandLine({"--level", "3"}).error.find("--level needs --mode"), std::string::npos);
    vt::ParseResult r = vt::ParseCommandLine({"--mode", "1", "--level", "20"});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(vt::StartScene(r.options), 3);
    for (const char* text : {"--mode", "--level", "1 city: levels 1 to 20", "3 race: levels 1 to 10"})
        EXPECT_NE(vt::Usage().find(text), std::string::npos) << text;
}

// A level started from the command line keeps the bus the player selected when the player owns it
// (its "PlayerLock" key is 1; bus 0 always), whatever the progress record's bus list says.
// A second copy on a folder in use stops at once with exit code 2 and touches nothing there.
TEST(CommandLineLevels, ASecondCopyOnTheSameDataFolderStops) {
    ResetGameRecords();
    vt::test::TempFolder data;
    vt::DataFolderLock first;
    std::string error;
    ASSERT_TRUE(first.acquire(data.path(), error)) << error;
    vt::LogCapture log;
    vt::ParseResult parsed =
        vt::ParseCommandLine({"--headless", "--data-dir", data.path(), "--mode", "1", "--seconds", "1"});
    EXPECT_EQ(vt::RunGame(parsed.options), 2);
    EXPECT_NE(Errors(log).find("is in use by another copy of the game"), std::string::npos) << Errors(log);
    EXPECT_FALSE(std::filesystem::exists(data.file(EG_SaveLoad::kFileName)));
    ResetGameRecords();
}

// Progress that cannot be saved ends the run with exit code 2, and the autopilot says saved=no.
TEST(CommandLineLevels, ARunThatCouldNotSaveDoesNotEndAsASuccess) {
    for (const char* run : {"--headless", "--autoplay"}) {
        SCOPED_TRACE(run);
        ResetGameRecords();
        vt::test::TempFolder data;
        std::filesystem::create_directories(data.file(EG_SaveLoad::kFileName) + "/kept");
        vt::LogCapture log;
        vt::ParseResult parsed = vt::ParseCommandLine(
            {run, "--data-dir", data.path(), "--mode", "1", "--level", "1", "--seconds", "1"});
        ASSERT_EQ(parsed.error, "");
        ::testing::internal::CaptureStdout();
        const int status = vt::RunGame(parsed.options);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 2);
        EXPECT_NE(Errors(log).find("could not be saved"), std::string::npos) << Errors(log);
        EXPECT_TRUE(std::filesystem::is_directory(data.file(EG_SaveLoad::kFileName) + "/kept"));
        if (std::string(run) == "--autoplay") {
            EXPECT_NE(out.find(" saved=no "), std::string::npos) << out;
        }
    }
    ResetGameRecords();
}

TEST_F(RealSceneTest, ALevelFromTheCommandLineKeepsAnOwnedSelectedBus) {
    struct Case {
        int selected;
        int lock;    // "PlayerLock"+selected; -1: no key
        bool listed; // the progress record's PlayerUnlockNumber lists the bus
        int driven;
    };
    for (Case c : {Case{2, 1, false, 2}, Case{5, 1, true, 5}, Case{3, 0, true, 0}, Case{4, -1, false, 0},
                   Case{0, -1, false, 0}}) {
        SCOPED_TRACE(c.selected);
        vt::Preferences::DeleteAll();
        vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, c.selected);
        if (c.lock >= 0) vt::Preferences::SetInt(PreferenceKeys::PlayerLock(c.selected), c.lock);
        SaveData::Instance->PlayerUnlockNumber->assign(c.listed ? 1 : 0, c.selected);
        loadLevel(1, 3);
        EXPECT_EQ(vt::Preferences::GetInt(PreferenceKeys::SelectedPlayer), c.driven);
        EXPECT_EQ(gm().setup().busIndex(), c.driven);
        ASSERT_TRUE(gm().setup().bus());
    }
}

} // namespace
} // namespace vantorra::test
