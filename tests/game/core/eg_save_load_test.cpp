/*
 * Checks how EG_SaveLoad writes, stamps, loads and rejects the save file, using real files in the
 * fixture's data folder. A typical test saves a record, changes the file or the write options
 * behind the game's back, loads as a start-up would, and then compares the record, the bytes on
 * disk, the log and Health(). SaveData::Instance, WriteOptions() and Health() are shared state, so
 * tests that run several cases in a loop reset the records before each. Three results recur: the
 * file is accepted untouched, replaced by the defaults, or left alone and blocked because it
 * cannot be read.
 */
#include "engine/io/json_fields.h"
#include "game/core/eg_save_load.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace vantorra {
namespace {

// The file a first start writes. Its layout must never change: a different layout gives a
// different stamp, and every existing save would be reset.
const std::string kDefaultFile = R"({
    "Level": 1,
    "TotalCash": 200,
    "Music": true,
    "GDPR": false,
    "hashOfSaveData": "84b4eb45c4b5b0a65ac8275d725a844ef530d1cbbd673a4c95004a4225f95629",
    "LevelPlayed": [],
    "PlayerAvatar": 0,
    "PlayerName": "",
    "FirstStart": true,
    "GameVolume": 1.0,
    "GameSounds": 1.0,
    "OpenMultiMode": false,
    "ControlSelected": 1,
    "Mode1_LastSelectedLevel": 1,
    "Mode2_LastSelectedLevel": 1,
    "Mode3_LastSelectedLevel": 1,
    "Mode4_LastSelectedLevel": 1,
    "CurrentPlayer": 0,
    "isShowTutorial": false,
    "Mode1_UnlockedLevel": [],
    "Mode2_UnlockedLevel": [],
    "Mode3_UnlockedLevel": [],
    "Mode4_UnlockedLevel": [],
    "PlayerUnlockNumber": [],
    "TempPlayerNumber": []
}
)";

class SaveFileTest : public test::GameTest {
protected:
    std::string path() const { return EG_SaveLoad::GetSavePath(); }
    std::string fileText() const {
        std::ifstream file(path());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static std::string textOf(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Finds the files a load has moved aside, by their name prefix, and returns full paths in no
    // particular order.
    std::vector<std::string> damagedFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            if (entry.path().filename().string().starts_with("SavedGame.json.damaged-"))
                found.push_back(entry.path().string());
        return found;
    }
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so a load that follows sees the whole text.
    void writeFile(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    // Loads as a start-up does: a default record, then the file.
    void load() {
        SaveData::Instance = std::make_shared<SaveData>();
        EG_SaveLoad::LoadProgress();
    }
    // A record far from the defaults, saved.
    void saveProgressedRecord() {
        // The values differ from the defaults so that a reset shows up in each of them. The name
        // holds a non-ASCII letter and quotes, which must survive escaping in JSON.
        SaveData& r = *SaveData::Instance;
        r.TotalCash = 555;
        r.PlayerName = "Åsa \"the driver\"";
        r.GameVolume = 0.7f;
        r.FirstStart = false;
        r.Mode1_LastSelectedLevel = 20;
        for (int level = 1; level <= 21; ++level)
            r.Mode1_UnlockedLevel->push_back(level);
        r.LevelPlayed->push_back(3);
        EG_SaveLoad::SaveProgress();
    }
};

TEST_F(SaveFileTest, FirstStartWritesTheDefaultRecordWithItsStamp) {
    ASSERT_FALSE(std::filesystem::exists(path()));
    load();
    EXPECT_EQ(fileText(), kDefaultFile);
    EXPECT_EQ(path(), data_.file("SavedGame.json"));
    EXPECT_TRUE(log().contains(vt::LogLevel::Info, "New Game Creation Successful --> " + path()));
    EXPECT_FALSE(log().contains("Game Load Successful"));

    // The stamp is that of the copy without stamp and LevelPlayed, and loading it again passes.
    EXPECT_EQ(EG_SaveLoad::HashGenerator(EG_SaveLoad::SaveObjectJSON()), SaveData::Instance->hashOfSaveData);
    // The second load takes the other path: the file now exists, its stamp must match, and nothing
    // may be rewritten or warned about.
    load();
    EXPECT_EQ(fileText(), kDefaultFile);
    EXPECT_TRUE(log().contains(vt::LogLevel::Info, "Game Load Successful --> " + path()));
    EXPECT_EQ(log().count(vt::LogLevel::Warning), 0);
}

// The copy is what gets hashed, so it must leave out the stamp itself and LevelPlayed. It holds
// the same list objects as the live record, so a change made to a list through the copy would
// change the live progress too.
TEST_F(SaveFileTest, StampCopySharesTheListsButNotTheStampOrLevelPlayed) {
    SaveData& live = *SaveData::Instance;
    live.hashOfSaveData = "x";
    live.TotalCash = 9;
    live.LevelPlayed->push_back(1);
    SaveData copy = EG_SaveLoad::SaveObjectCreator();
    EXPECT_EQ(copy.TotalCash, 9);
    EXPECT_EQ(copy.hashOfSaveData, "");
    EXPECT_TRUE(copy.LevelPlayed->empty());
    // LevelPlayed needs a new empty list in the copy: clearing the shared one would also have
    // emptied the player's list, which still holds its one entry here.
    EXPECT_EQ(live.LevelPlayed->size(), 1u);
    for (auto list :
         {&SaveData::Mode1_UnlockedLevel, &SaveData::Mode2_UnlockedLevel, &SaveData::Mode3_UnlockedLevel,
          &SaveData::Mode4_UnlockedLevel, &SaveData::PlayerUnlockNumber, &SaveData::TempPlayerNumber})
        EXPECT_EQ((copy.*list).get(), (live.*list).get());
}

using Edit = std::function<std::string(const std::string&)>;

// Changes the first match only. "555" therefore hits TotalCash, which stands before the stamp in
// the file. A missing text fails the test, so an edit can't quietly turn into no edit at all.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Builds an edit that parses the text, applies the change and writes it out again; an indent of -1
// gives a single line. The lambda captures by value because it is kept in the case table after
// this call has returned.
Edit EditJson(std::function<void(vt::Json&)> change, int indent) {
    return [=](const std::string& text) {
        vt::Json json = vt::Json::parse(text);
        change(json);
        return json.dump(indent);
    };
}

// What a load makes of an edited file.
enum class Outcome { Kept, Reset, MovedAside };
// Kept means the values load and the file stays byte for byte. Reset means a readable record whose
// stamp doesn't match: a warning, then the defaults. MovedAside means the text is no valid record:
// it is kept under a damaged name and a default file takes its place.
constexpr Outcome kKept = Outcome::Kept, kReset = Outcome::Reset, kAside = Outcome::MovedAside;

TEST_F(SaveFileTest, HandEditsResetTheProgressUnlessTheStampedContentIsTheSame) {
    // The stamp covers the values as read into the record, not the text. Order, spacing and
    // unknown members therefore don't matter, and a missing member counts as its default: without
    // Music the record still reads true, as saved, but without TotalCash it reads 200 instead of
    // 555 and the stamp fails. Wrong types and numbers out of range never get as far as the stamp,
    // because the record can't be read.
    const struct {
        const char* what;
        Edit edit;
        Outcome outcome;
    } cases[] = {
        {"nothing changed", [](const std::string& t) { return t; }, kKept},
        {"coins edited", [](const std::string& t) { return Replace(t, "555", "556"); }, kReset},
        {"stamp edited",
         [](const std::string& t) { return Replace(t, "\"hashOfSaveData\": \"", "\"hashOfSaveData\": \"0"); },
         kReset},
        {"stamp in upper case",
         EditJson(
             [](vt::Json& j) {
                 // The same digest in other letters must fail, so the stamp is compared as exact
                 // text. The cast to unsigned char is needed because toupper is undefined for
                 // negative values.
                 std::string h = j["hashOfSaveData"];
                 for (char& c : h)
                     c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 j["hashOfSaveData"] = h;
             },
             4),
         kReset},
        {"members reversed, two-space indent",
         EditJson(
             [](vt::Json& j) {
                 // Each value goes into a new object under its old key, last member first, so only
                 // the layout can differ and the stamp still holds.
                 vt::Json reversed = vt::Json::object();
                 for (auto it = j.rbegin(); it != j.rend(); ++it)
                     reversed[it.key()] = it.value();
                 j = reversed;
             },
             2),
         kKept},
        {"all on one line", EditJson([](vt::Json&) {}, -1), kKept},
        {"LevelPlayed extended",
         EditJson(
             [](vt::Json& j) {
                 // The saved list was just 3. Changing it is accepted because LevelPlayed is left
                 // out of the stamp.
                 j["LevelPlayed"] = {3, 4, 5};
             },
             4),
         kKept},
        {"unknown member added", EditJson([](vt::Json& j) { j["Bonus"] = 1000; }, 4), kKept},
        {"member at its default missing", EditJson([](vt::Json& j) { j.erase("Music"); }, 4), kKept},
        {"member off its default missing", EditJson([](vt::Json& j) { j.erase("TotalCash"); }, 4), kReset},
        {"unlocked level added",
         EditJson(
             [](vt::Json& j) {
                 // This list was saved empty and is part of the stamp, so two added levels are
                 // noticed.
                 j["Mode2_UnlockedLevel"] = {1, 2};
             },
             4),
         kReset},
        {"not JSON", [](const std::string&) { return std::string("SavedGame"); }, kAside},
        {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }, kAside},
        {"empty", [](const std::string&) { return std::string(); }, kAside},
        {"not an object", [](const std::string&) { return std::string("[1, 2]"); }, kAside},
        {"coins as a string", EditJson([](vt::Json& j) { j["TotalCash"] = "555"; }, 4), kAside},
        {"coins beyond a double", [](const std::string& t) { return Replace(t, "555", "1e400"); }, kAside},
        {"coins beyond 32 bits", EditJson([](vt::Json& j) { j["TotalCash"] = 4294967296LL; }, 4), kAside},
        {"a list holding a string", EditJson([](vt::Json& j) { j["Mode1_UnlockedLevel"][0] = "1"; }, 4),
         kAside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from default records and no file, then saves the same progress, so
        // nothing carries over from the case before.
        test::ResetGameRecords();
        EG_SaveLoad::DeleteProgress();
        saveProgressedRecord();
        const std::string edited = c.edit(fileText());
        writeFile(edited);
        // Cleared after the save, so that the checks below see only what the load logs.
        log_.clear();

        load();
        // This line is logged for all three outcomes, so it doesn't tell whether the progress was
        // kept; the warnings do.
        EXPECT_TRUE(log().contains(vt::LogLevel::Info, "Game Load Successful --> " + path()));
        const bool warned = log().contains(vt::LogLevel::Warning,
                                           "Save file modification detected, Resetting your progress !");
        // A file moved aside must not raise the reset warning as well: the two outcomes are
        // reported differently.
        EXPECT_EQ(warned, c.outcome == kReset);
        const std::vector<std::string> aside = damagedFiles();
        EXPECT_EQ(aside.size(), c.outcome == kAside ? 1u : 0u);
        if (!aside.empty()) {
            EXPECT_EQ(textOf(aside.front()), edited); // kept whole for the player or a developer
            EXPECT_TRUE(log().contains(vt::LogLevel::Warning, "is not a valid record"));
        }
        // Removed here because the next case counts the damaged files again and expects at most
        // one.
        for (const std::string& file : aside)
            std::filesystem::remove(file);
        if (c.outcome == kKept) {
            EXPECT_EQ(SaveData::Instance->TotalCash, 555);
            EXPECT_EQ(SaveData::Instance->PlayerName, "Åsa \"the driver\"");
            // An exact comparison on purpose: the float must come back from its JSON text as the
            // same value.
            EXPECT_EQ(SaveData::Instance->GameVolume, 0.7f);
            EXPECT_EQ(SaveData::Instance->Mode1_UnlockedLevel->back(), 21);
            EXPECT_EQ(fileText(), edited); // a passing check writes nothing
        } else {
            EXPECT_EQ(SaveData::Instance->TotalCash, 200);
            EXPECT_TRUE(SaveData::Instance->Mode1_UnlockedLevel->empty());
            // After a reset or a move the defaults are already on disk, identical to a first
            // start's file, and not just in memory.
            EXPECT_EQ(fileText(), kDefaultFile);
        }
    }
}

// The record was saved with level 3 played and the file is changed to 7 and 8. The load must take
// the file's list, although the stamp says nothing about it.
TEST_F(SaveFileTest, LevelPlayedIsReadButNotStamped) {
    saveProgressedRecord();
    writeFile(EditJson([](vt::Json& j) { j["LevelPlayed"] = {7, 8}; }, 4)(fileText()));
    load();
    EXPECT_EQ(*SaveData::Instance->LevelPlayed, (std::vector<int>{7, 8}));
}

TEST_F(SaveFileTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileValid) {
    SaveData::Instance->TotalCash = 300;
    EG_SaveLoad::SaveProgress();
    const std::string before = fileText();

    // Stops the save just before the rename, when the new content exists only in a temporary file.
    // The real file must still be the one with 300 coins.
    EG_SaveLoad::WriteOptions().interruptBefore = [](vt::ReplaceStep step) {
        return step == vt::ReplaceStep::Rename;
    };
    SaveData::Instance->TotalCash = 400;
    EG_SaveLoad::SaveProgress();
    EXPECT_TRUE(log().contains(vt::LogLevel::Error, "The progress could not be saved"));
    EXPECT_EQ(fileText(), before);

    // The options outlast a single save, so without this the later save in this test would be
    // interrupted too.
    EG_SaveLoad::WriteOptions() = {};
    load();
    EXPECT_EQ(SaveData::Instance->TotalCash, 300);
    EXPECT_EQ(log().count(vt::LogLevel::Warning), 0);

    SaveData::Instance->TotalCash = 500; // the stale temporary does not get in the way
    EG_SaveLoad::SaveProgress();
    load();
    EXPECT_EQ(SaveData::Instance->TotalCash, 500);
    EXPECT_TRUE(vt::LeftoverTemporaries(path()).empty()); // the crash's, cleared by the load
}

TEST_F(SaveFileTest, DeleteProgressRemovesTheFileAndIgnoresAMissingOne) {
    EG_SaveLoad::SaveProgress();
    EG_SaveLoad::DeleteProgress();
    EXPECT_FALSE(std::filesystem::exists(path()));
    // Deleting twice is allowed: a missing file counts as already deleted and logs no error.
    EG_SaveLoad::DeleteProgress();
    EXPECT_EQ(log().count(vt::LogLevel::Error), 0);
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverWrittenOver) {
    // Each entry puts something at the save path that is no ordinary file. Simply opening it could
    // hang or never end: a pipe without a writer blocks its reader, and /dev/zero supplies bytes
    // for ever. The reason is the text the warning must contain.
    const struct {
        const char* what;
        std::function<void(const std::string&)> plant;
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); },
         "it is a folder"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is a pipe"},
        {"a link to an endless device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, "it is a device"},
        {"a link to nothing", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); },
         "a link to nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ResetGameRecords();
        // Clears whatever is at the path, including a folder with content. For a link it removes
        // the link and not its target.
        std::filesystem::remove_all(path());
        c.plant(path());
        // symlink_status looks at the link itself and doesn't follow it. Comparing the type again
        // after the save shows that no regular file has taken its place.
        const auto before = std::filesystem::symlink_status(path()).type();
        log_.clear();

        load();
        EXPECT_TRUE(log().contains(vt::LogLevel::Warning, c.reason));
        EXPECT_TRUE(EG_SaveLoad::Health().blocked);
        EXPECT_FALSE(EG_SaveLoad::Health().notice.empty());
        EXPECT_EQ(SaveData::Instance->TotalCash, 200); // the defaults play on

        // A save while blocked must be reported as failed and leave no trace: no replaced entry,
        // no damaged copy and no temporary file.
        SaveData::Instance->TotalCash = 900;
        EG_SaveLoad::SaveProgress();
        EXPECT_TRUE(EG_SaveLoad::Health().failed);
        EXPECT_EQ(std::filesystem::symlink_status(path()).type(), before);
        EXPECT_TRUE(damagedFiles().empty());
        EXPECT_TRUE(vt::LeftoverTemporaries(path()).empty());
        std::filesystem::remove_all(path());
    }
}

TEST_F(SaveFileTest, AFileWithoutReadPermissionIsLeftAsItIs) {
    // The superuser can read the file whatever its permissions, so the load would not be blocked.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    saveProgressedRecord();
    const std::string saved = fileText();
    std::filesystem::permissions(path(), std::filesystem::perms::none);
    load();
    // Replacing a file by a rename needs rights on the folder, not on the file, so the permissions
    // alone would not stop this save. It has to hold back because the load was blocked.
    EG_SaveLoad::SaveProgress();
    // Must come before the comparison, since fileText() couldn't read the file without permission.
    std::filesystem::permissions(path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(EG_SaveLoad::Health().blocked);
    EXPECT_EQ(fileText(), saved);
}

TEST_F(SaveFileTest, OversizedOrDeeplyNestedFilesAreMovedAsideWithoutHarm) {
    // Two files that are costly to parse: 200,000 brackets, which can exhaust the stack of a
    // recursive parser, and a single string of 2,097,152 characters. Each must be turned down for
    // its own reason, named in the warning.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
        {"a stamp of 2 MB", "{\"hashOfSaveData\": \"" + std::string(2 << 20, 'a') + "\"}", "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ResetGameRecords();
        // Clears the file moved aside by the previous case, so that exactly one is expected below.
        for (const std::string& file : damagedFiles())
            std::filesystem::remove(file);
        writeFile(c.text);
        load();
        EXPECT_TRUE(log().contains(vt::LogLevel::Warning, c.reason));
        ASSERT_EQ(damagedFiles().size(), 1u);
        // The size shows that the file was moved whole and not cut off at the limit.
        EXPECT_EQ(std::filesystem::file_size(damagedFiles().front()), c.text.size());
        EXPECT_EQ(fileText(), kDefaultFile);
        // Replacing a damaged file with the defaults is a successful write, so it doesn't count as
        // a failed save.
        EXPECT_FALSE(EG_SaveLoad::Health().failed);
    }
}

TEST_F(SaveFileTest, AFailedSaveIsReportedUntilALaterOneSucceeds) {
    // Returning true for every step stops the save before the first one it asks about.
    EG_SaveLoad::WriteOptions().interruptBefore = [](vt::ReplaceStep) { return true; };
    EG_SaveLoad::SaveProgress();
    EXPECT_TRUE(EG_SaveLoad::Health().failed);
    EXPECT_FALSE(EG_SaveLoad::Health().notice.empty());

    EG_SaveLoad::WriteOptions() = {};
    EG_SaveLoad::SaveProgress();
    // The two fields last for different times: the notice describes the present state and goes
    // away with the next good save, while failed stays set.
    EXPECT_TRUE(EG_SaveLoad::Health().notice.empty());
    EXPECT_TRUE(EG_SaveLoad::Health().failed); // the run still lost a save
}

} // namespace
} // namespace vantorra
