/*
 * Tests how modes.json and levels.json are read and checked, and what ModeTable, LevelRules and
 * LevelPlan then answer from them. The fixture points the engine's content root at a temporary
 * folder, and its write function stores one file and reloads both tables, so a lookup reflects the
 * files written so far. The tables are reached through static calls and outlive a single test.
 * Level entries such as "city 2" are resolved through the mode table, which is why modes are
 * reloaded first. The last test leaves the fixture out and reads the game's own files.
 */
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "game/gameplay/level_plan.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/mode_table.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace vantorra::test {
namespace {

// Two modes' entries as the game's file writes them, for tables built by a test.
const char* kTwoModes = R"({"modes": [
  {"mode": 1, "name": "city", "levels": 3, "scene": 3, "eventPrefix": "CityLevel", "failEventPrefix": "Level",
   "listOffset": 0, "missionTexts": true, "topSpeed": 120, "topSpeedOtherBuses": 0, "opponentSpeed": 0,
   "opponentSpeedOtherBuses": 0, "levelClock": "confirm"},
  {"mode": 3, "name": "race", "levels": 2, "scene": 4, "eventPrefix": "MultiplayerLevel",
   "failEventPrefix": "MultiplayerLevel", "listOffset": 10, "missionTexts": false, "topSpeed": 113,
   "topSpeedOtherBuses": 115, "opponentSpeed": 106, "opponentSpeedOtherBuses": 115, "levelClock": "none"}]})";

// The game's own defaults: every member, each with its default value.
std::string Defaults() {
    // Reads by the full path of the default content folder and not through the content root, which
    // the fixture has already moved to its temporary folder.
    std::string text;
    EXPECT_TRUE(vt::Resources::ReadText(VT_DEFAULT_CONTENT_DIR "/rules/levels.json", text));
    return vt::Json::parse(text)["defaults"].dump();
}

// A content root of its own holding the rules files a test writes; the game's root comes back after.
class RulesFilesTest : public ::testing::Test {
protected:
    // The old root is kept before SetContentRoot replaces it. The "rules" folder has to be created
    // here because std::ofstream does not create missing directories, and a write would then leave
    // no file.
    RulesFilesTest() : previousRoot_(vt::Resources::ContentRoot()) {
        std::filesystem::create_directories(folder_.file("rules"));
        vt::Resources::SetContentRoot(folder_.path());
    }
    // A destructor's body runs before the members are destroyed, so the root is moved back while
    // folder_ still exists.
    ~RulesFilesTest() override { vt::Resources::SetContentRoot(previousRoot_); }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the reloads read it.
        std::ofstream(folder_.file("rules/" + name)) << text;
        // Modes come before levels: LevelRules needs the mode names and level counts to check its
        // keys, and each mode's levelClock as the default clock.
        ModeTable::Reload();
        LevelRules::Reload();
    }
    // Takes only the inside of the "levels" object and adds the game's real defaults around it. An
    // empty string therefore gives a valid file without level entries.
    void writeLevels(const std::string& levels) {
        write("levels.json", R"({"defaults": )" + Defaults() + R"(, "levels": {)" + levels + "}}");
    }
    // Every problem of both files in one text.
    static std::string Problems() {
        std::string text;
        for (const std::string& p : ModeTable::Problems())
            text += p + "\n";
        for (const std::string& p : LevelRules::Problems())
            text += p + "\n";
        return text;
    }

    vt::test::TempFolder folder_;
    std::string previousRoot_;
    vt::LogCapture log_;
};

TEST_F(RulesFilesTest, ALevelEntryOverridesTheDefaultsAndTheRestKeepTheModesClock) {
    write("modes.json", kTwoModes);
    writeLevels(
        R"("city 2": {"timeLimit": 90, "timeUp": true, "clock": "engine", "task": "cash", "taskCount": 7},
                   "race 1": {"completionBonus": 5})");
    // Only LevelRules is asked for problems here. kTwoModes has no entry for mode 2, and ModeTable
    // reports that as a problem of its own.
    EXPECT_TRUE(LevelRules::Problems().empty()) << Problems();

    const LevelRules& city2 = LevelRules::For(Mode::City, 2);
    EXPECT_FLOAT_EQ(city2.timeLimit, 90);
    EXPECT_TRUE(city2.timeUp);
    EXPECT_EQ(city2.clock, ClockKind::Engine);
    EXPECT_EQ(city2.task, LevelTask::Cash);
    EXPECT_EQ(city2.taskCount, 7);
    // TimeLimitOr gives the level's own limit if it has one and the argument otherwise: 90 here,
    // but 200 for the levels below, whose limit is the default 0.
    EXPECT_FLOAT_EQ(city2.TimeLimitOr(200), 90);

    // The expected clock is the mode's levelClock. City 4 lies beyond the three listed levels and
    // still gets the city's Confirm, while modes 2 and 7 are not in the table and get None.
    struct Case {
        int mode, level;
        ClockKind clock;
    };
    // Levels without an entry, levels a mode does not have, and modes the table does not have.
    for (Case c :
         {Case{1, 1, ClockKind::Confirm}, Case{1, 3, ClockKind::Confirm}, Case{1, 4, ClockKind::Confirm},
          Case{3, 2, ClockKind::None}, Case{2, 1, ClockKind::None}, Case{7, 1, ClockKind::None}}) {
        SCOPED_TRACE(c.mode * 100 + c.level);
        const LevelRules& r = LevelRules::For(c.mode, c.level);
        EXPECT_EQ(r.clock, c.clock);
        EXPECT_FLOAT_EQ(r.TimeLimitOr(200), 200);
        EXPECT_FALSE(r.timeUp);
        EXPECT_EQ(r.task, LevelTask::None);
    }
    EXPECT_EQ(LevelRules::For(Mode::Race, 1).completionBonus, 5);
    EXPECT_EQ(LevelRules::For(Mode::Race, 2).completionBonus, 0);
}

TEST_F(RulesFilesTest, AModeEntryGivesItsSlotsSpeedsAndPrefix) {
    write("modes.json", kTwoModes);
    writeLevels("");
    const ModeInfo* race = ModeTable::Find(3);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->name, "race");
    EXPECT_EQ(ModeTable::LevelsOf(3), 2);
    EXPECT_EQ(ModeTable::LevelsOf(2), 0) << "the table has no highway";
    EXPECT_EQ(ModeTable::Find(2), nullptr);
    // Find answers null for a mode without an entry, whereas Get still gives an entry to read,
    // marked by scene -1.
    EXPECT_EQ(ModeTable::Get(Mode::Highway).scene, -1);
    EXPECT_EQ(ModeTable::Describe(), "1 city, 3 race");

    std::optional<LevelSlot> slot = LevelPlan::SlotFor(3, 2, 0);
    ASSERT_TRUE(slot);
    // The content index is listOffset plus level minus 1, so 10 + 2 - 1 = 11. The opponent path
    // below leaves the offset out and is 1, and the mission index is -1 because missionTexts is
    // false for the race.
    EXPECT_EQ(slot->contentIndex, 11);
    EXPECT_EQ(slot->opponentPathIndex, 1);
    EXPECT_EQ(slot->missionTextIndex, -1);
    EXPECT_FLOAT_EQ(slot->topSpeed, 113);
    // The third argument is the bus: bus 0 gets topSpeed, 113, and bus 4 gets topSpeedOtherBuses,
    // 115.
    EXPECT_FLOAT_EQ(LevelPlan::SlotFor(3, 2, 4)->topSpeed, 115);
    EXPECT_FLOAT_EQ(ModeTable::Get(Mode::Race).OpponentSpeedFor(0), 106);
    EXPECT_FLOAT_EQ(LevelPlan::SlotFor(1, 3, 4)->topSpeed, 120) << "no other-bus speed: the mode's own";
    EXPECT_EQ(LevelPlan::SlotFor(1, 3, 0)->missionTextIndex, 2);
    EXPECT_FALSE(LevelPlan::SlotFor(2, 1, 0));
    EXPECT_EQ(ModeTable::EventPrefix(3), "MultiplayerLevel");
    EXPECT_EQ(ModeTable::FailEventPrefix(1), "Level");
    EXPECT_EQ(ModeTable::EventPrefix(2), "");
    EXPECT_EQ(ModeTable::FailEventPrefix(2), "");
}

// Each fault names the file, where in it, and what is wrong; what is still sound is used.
TEST_F(RulesFilesTest, FaultsInTheLevelsFileAreReportedWithFileAndPlace) {
    write("modes.json", kTwoModes);
    struct Case {
        const char* levels;
        const char* problem;
    };
    // The first four entries spoil a member of city 2, the last three have a key that leads to no
    // level. "coins" is accepted as a task name, so its message is about the count that is not
    // given.
    for (Case c :
         {Case{R"("city 2": {"timeLimt": 90})", R"(levels."city 2": field 'timeLimt': no such field)"},
          Case{R"("city 2": {"timeLimit": "long"})", R"(levels."city 2": field 'timeLimit': expected)"},
          Case{R"("city 2": {"clock": "sundial"})", R"('clock' "sundial" is not)"},
          Case{R"("city 2": {"task": "coins"})", "a task needs a 'taskCount' of 1 or more"},
          Case{R"("city 9": {"timeUp": true})", R"(levels."city 9": city has levels 1 to 3)"},
          Case{R"("harbour 1": {"timeUp": true})", R"(no mode named "harbour" (1 city, 3 race))"},
          Case{R"("city two": {"timeUp": true})", R"(expected "<mode name> <level>")"}}) {
        SCOPED_TRACE(c.levels);
        // Emptied for each case, so that the error found below was logged by this case and not by
        // an earlier one.
        log_.clear();
        writeLevels(c.levels);
        const std::string problems = Problems();
        EXPECT_NE(problems.find(folder_.file("rules/levels.json") + ": "), std::string::npos) << problems;
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        EXPECT_TRUE(log_.contains(vt::LogLevel::Error, c.problem));
        // Holds for every case: a bad member falls back to its default, and a bad key must not
        // touch city 2 at all.
        EXPECT_EQ(LevelRules::For(Mode::City, 2).clock, ClockKind::Confirm)
            << "the faulty member keeps its default";
        EXPECT_FLOAT_EQ(LevelRules::For(Mode::City, 2).timeLimit, 0);
    }
}

TEST_F(RulesFilesTest, FaultsInTheModesFileLeaveOutTheBrokenEntryOnly) {
    writeLevels("");
    const vt::Json city = vt::Json::parse(kTwoModes)["modes"][0];
    struct Case {
        const char* member;
        vt::Json value;
        const char* problem;
    };
    // The problem is searched for as part of the whole text, so other messages caused by the same
    // copy do not matter. The last case writes the value the copy already has, which makes the
    // second entry an exact duplicate.
    for (const Case& c : {Case{"rewards", 3, "modes[1]: field 'rewards': no such field"},
                          Case{"mode", 9, "modes[1]: 'mode' 9 is no game mode"},
                          Case{"levelClock", "mode", R"(modes[1]: 'levelClock' "mode" is not)"},
                          Case{"levels", 0, "modes[1]: 'levels' must be at least 1"},
                          Case{"scene", "three", "modes[1]: field 'scene': expected"},
                          Case{"mode", 1, "modes[1]: mode 1 is listed twice"}}) {
        SCOPED_TRACE(c.problem);
        // The city's entry, then a copy of it with one member changed.
        vt::Json second = city;
        second[c.member] = c.value;
        write("modes.json", vt::Json{{"modes", vt::Json::array({city, second})}}.dump());
        const std::string problems = Problems();
        EXPECT_NE(problems.find(folder_.file("rules/modes.json") + ": " + c.problem), std::string::npos)
            << problems;
        EXPECT_NE(problems.find("mode 2 has no entry"), std::string::npos);
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(ModeTable::Find(1), nullptr) << "the first, sound entry stays";
        EXPECT_EQ(ModeTable::Find(1)->levels, 3);
    }
    // Leaving out a required member drops the whole entry. It is the only one in this file, so the
    // table then has no mode 1.
    vt::Json partial = city;
    partial.erase("levels");
    write("modes.json", vt::Json{{"modes", vt::Json::array({partial})}}.dump());
    EXPECT_NE(Problems().find("modes[0]: field 'levels' is missing"), std::string::npos) << Problems();
    EXPECT_EQ(ModeTable::Find(1), nullptr);
}

TEST_F(RulesFilesTest, AMissingOrBrokenFileIsReportedAndTheGameGoesOnWithoutItsFacts) {
    // Writes levels.json only. The folder starts without a modes.json, so the reloads find none to
    // read.
    writeLevels("");
    log_.clear();
    ModeTable::Reload();
    LevelRules::Reload();
    EXPECT_NE(Problems().find(folder_.file("rules/modes.json") + ": cannot be read"), std::string::npos)
        << Problems();
    EXPECT_TRUE(ModeTable::All().empty());
    EXPECT_FALSE(LevelPlan::SlotFor(1, 1, 0));
    EXPECT_EQ(ModeTable::LevelsOf(1), 0);

    write("modes.json", kTwoModes);
    // The comma before the closing brace makes this invalid JSON. Only the start of the parser's
    // message is compared, after the file's path.
    write("levels.json", R"({"defaults": {"timeLimit": 0,})");
    EXPECT_NE(Problems().find(folder_.file("rules/levels.json") + ": [json.exception.parse_error"),
              std::string::npos)
        << Problems();
    const LevelRules& rules = LevelRules::For(Mode::City, 2);
    EXPECT_EQ(rules.clock, ClockKind::Confirm) << "without its file a level has the built-in defaults";
    EXPECT_FALSE(rules.timeUp);
    EXPECT_FALSE(rules.timeBomb);
}

// The game's own files: read without a fault, and every member explained in the file's "_doc".
TEST(GameRulesFiles, ReadCleanlyAndExplainEveryMember) {
    // The tables may still hold what an earlier test loaded from its temporary folder, so both are
    // read again from the current root.
    ModeTable::Reload();
    LevelRules::Reload();
    EXPECT_TRUE(ModeTable::Problems().empty()) << ModeTable::Problems().front();
    EXPECT_TRUE(LevelRules::Problems().empty()) << LevelRules::Problems().front();
    EXPECT_EQ(ModeTable::All().size(), std::size(kAllModes));

    auto read = [](const char* name) {
        std::string text;
        EXPECT_TRUE(vt::Resources::ReadText(vt::Resources::PathOf(name), text)) << name;
        return vt::Json::parse(text);
    };
    // Names go into a set, so two objects compare by their members alone, whatever their values.
    auto keys = [](const vt::Json& object) {
        std::set<std::string> names;
        for (auto it = object.begin(); it != object.end(); ++it)
            names.insert(it.key());
        return names;
    };
    const vt::Json modes = read(ModeTable::kFile);
    // Equal sets work in both directions: a member without an explanation fails, and so does an
    // explanation for a member that the mode does not have.
    for (const vt::Json& mode : modes["modes"])
        EXPECT_EQ(keys(mode), keys(modes["_doc"])) << mode.dump();
    const vt::Json levels = read(LevelRules::kFile);
    std::set<std::string> documented = keys(levels["_doc"]);
    // "levels" is explained in "_doc" but stands beside "defaults" and not inside it, so it is
    // taken out before the comparison.
    documented.erase("levels");
    EXPECT_EQ(keys(levels["defaults"]), documented);
}

} // namespace
} // namespace vantorra::test
