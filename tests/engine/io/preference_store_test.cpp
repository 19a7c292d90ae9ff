/*
 * Opens preference stores on a real file, closes them by leaving a scope, and opens them again to
 * see what was kept. Damaged, blocked and unusable paths are tried as well: the store then either
 * starts afresh or works in memory, and logs an error. The last test goes through the static
 * Preferences functions, which reach the store of the living Engine and give fallbacks when there
 * is none.
 */
#include "engine/io/preference_store.h"
#include "engine/io/preference_system.h"
#include "engine/io/preferences.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vt {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must be declared before path_, whose initializer calls it; members are initialized in order
    // of declaration.
    test::TempFolder folder_;
    std::string path_ = folder_.file("preferences.db");
    LogCapture log_;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningAndMissingKeysReadTheFallback) {
    {
        // The scope closes this store before the second one opens the same path, so the values
        // read below come from the file.
        PreferenceStore store(path_);
        EXPECT_FALSE(store.inMemory());
        store.setInt("SelectedPlayer", 3);
        store.setInt("SelectedPlayer", 4); // overwrites
        store.setFloat("yaxis2", 0.35f);
        store.setString("name", "Dünja");
        store.setString("", "empty key");
    }
    PreferenceStore store(path_);
    EXPECT_EQ(store.getInt("SelectedPlayer"), 4);
    // Compared exactly: a float must come back without rounding.
    EXPECT_EQ(store.getFloat("yaxis2"), 0.35f);
    EXPECT_EQ(store.getString("name"), "Dünja");
    EXPECT_EQ(store.getString(""), "empty key");

    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getInt("missing", 7), 7);
    // A key read as another type than it holds gives the fallback.
    EXPECT_EQ(store.getInt("yaxis2", -1), -1);
    // No conversion is made, not even from the integer 4 to a float.
    EXPECT_EQ(store.getFloat("SelectedPlayer", -1), -1);
    EXPECT_EQ(store.getString("SelectedPlayer", "none"), "none");
    // Missing keys and mismatched types are ordinary reads and must not be logged as errors.
    EXPECT_EQ(log_.count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, HasKeyAndDeletionPersist) {
    {
        PreferenceStore store(path_);
        for (const char* key : {"a", "b", "c"})
            store.setInt(key, 1);
        store.deleteKey("b");
        // Deleting an unknown key does nothing and leaves the others in place.
        store.deleteKey("never-set");
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        store.flush();
    }
    PreferenceStore store(path_);
    EXPECT_TRUE(store.hasKey("c"));
    EXPECT_FALSE(store.hasKey("b"));
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
}

TEST_F(PreferenceStoreTest, UsesTheWriteAheadLog) {
    PreferenceStore store(path_);
    store.setInt("k", 1);
    // Checked after a write and while the store is still open, when the journal lies beside the
    // database.
    EXPECT_TRUE(std::filesystem::exists(path_ + "-wal"));
}

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreOpens) {
    const std::string garbage(4096, 'x');
    // The second round overwrites the fresh store of the first with garbage and finds the name
    // ".damaged" already taken, so a second name is needed.
    for (int round = 0; round < 2; ++round) {
        // The temporary stream closes at the end of the statement, so the garbage is on disk
        // before the store opens the file.
        std::ofstream(path_, std::ios::binary) << garbage;
        PreferenceStore store(path_);
        EXPECT_FALSE(store.inMemory());
        store.setInt("k", 5);
        EXPECT_EQ(store.getInt("k"), 5);
    }
    EXPECT_TRUE(std::filesystem::exists(path_ + ".damaged"));
    EXPECT_TRUE(std::filesystem::exists(path_ + ".damaged-1")); // the earlier damaged copy is kept
    EXPECT_TRUE(log_.contains(LogLevel::Error, "moved it to '" + path_ + ".damaged'"));
}

// A healthy database that cannot be opened for another reason keeps its values for the next run.
TEST_F(PreferenceStoreTest, AnOpenFailureOtherThanDamageLeavesTheFileAsItIs) {
    {
        PreferenceStore store(path_);
        store.setInt("SelectedPlayer", 3);
    }
    // A directory under the journal's name blocks the journal while the database itself stays
    // intact. Moving the file aside here would lose good values.
    std::filesystem::create_directories(path_ + "-wal"); // the journal cannot be opened
    {
        PreferenceStore store(path_);
        EXPECT_TRUE(store.inMemory());
        EXPECT_TRUE(log_.contains(LogLevel::Error, "cannot open '" + path_ + "'"));
    }
    EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged"));
    // With the obstacle gone, the same file must open normally and still hold the 3 written at the
    // start.
    std::filesystem::remove(path_ + "-wal");
    PreferenceStore store(path_);
    EXPECT_FALSE(store.inMemory());
    EXPECT_EQ(store.getInt("SelectedPlayer"), 3);
}

TEST_F(PreferenceStoreTest, AnUnusablePathFallsBackToMemory) {
    // Makes path_ itself a directory, and one that is not empty, so it can neither be opened as a
    // database nor removed by a plain delete.
    std::filesystem::create_directories(path_ + "/in-the-way");
    PreferenceStore store(path_);
    EXPECT_TRUE(store.inMemory());
    store.setInt("k", 2);
    EXPECT_EQ(store.getInt("k"), 2);
    // Must be harmless in memory, where there is no file to write to.
    store.flush();
    EXPECT_TRUE(log_.contains(LogLevel::Error, path_));
    EXPECT_TRUE(std::filesystem::is_directory(path_ + "/in-the-way"));
}

TEST(Preferences, IsBoundToTheEnginesDataFolder) {
    test::TempFolder data;
    // Each call builds a new Engine on the same folder, which stands for starting the program
    // again.
    auto engineAt = [&] {
        EngineOptions options;
        options.dataDir = data.path();
        return std::make_unique<Engine>(options);
    };
    {
        auto engine = engineAt();
        ASSERT_EQ(Preferences::Store(), &engine->system<PreferenceSystem>()->store());
        Preferences::SetInt("SelectedPlayer", 2);
        Preferences::SetFloat("traffic", 2.5f);
        Preferences::SetString("who", "me");
        Preferences::Save();
    }
    // The engine died with the scope, so the pointer must be cleared and not left dangling. Reads
    // then return the caller's fallback, here -1.
    EXPECT_EQ(Preferences::Store(), nullptr);
    EXPECT_EQ(Preferences::GetInt("SelectedPlayer", -1), -1);

    auto engine = engineAt();
    // The default fallback is 0, so a 2 can only have come from the first engine's file.
    EXPECT_EQ(Preferences::GetInt("SelectedPlayer"), 2);
    EXPECT_EQ(Preferences::GetFloat("traffic"), 2.5f);
    EXPECT_EQ(Preferences::GetString("who"), "me");
    Preferences::DeleteKey("who");
    EXPECT_FALSE(Preferences::HasKey("who"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("SelectedPlayer"));
}

} // namespace
} // namespace vt
