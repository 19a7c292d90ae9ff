/*
 * Checks that ReplaceFile swaps a file's contents in one go, by filling a temporary beside the
 * target and renaming it into place. The interruptBefore hook is called with each step about to
 * run: returning true stops the write there, as a crash would, and returning false lets it go on.
 * Tests use it both to cut a write short and to run a second write in the middle of the first.
 * LeftoverTemporaries then shows whether anything stayed behind.
 */
#include "engine/io/atomic_file.h"
#include "engine/io/text_file.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vt {
namespace {

std::string Contents(const std::string& path) {
    std::string text, error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(ReadTextFile(path, text, error)) << error;
    return text;
}

void WriteDirectly(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller goes on to read or replace it.
    std::ofstream(path) << text;
}

TEST(ReplaceFile, CreatesAndReplacesWithAndWithoutFlush) {
    test::TempFolder folder;
    const std::string path = folder.file("save.json");
    for (bool flush : {true, false}) {
        std::string error;
        ASSERT_TRUE(ReplaceFile(path, "first", error, {.flush = flush})) << error;
        EXPECT_EQ(Contents(path), "first");
        // The texts go from short to longer to empty, so leftover bytes of an earlier version
        // would show up in the comparison.
        ASSERT_TRUE(ReplaceFile(path, "second, longer", error, {.flush = flush})) << error;
        EXPECT_EQ(Contents(path), "second, longer");
        ASSERT_TRUE(ReplaceFile(path, "", error, {.flush = flush})) << error;
        EXPECT_EQ(Contents(path), "");
        EXPECT_TRUE(LeftoverTemporaries(path).empty());
    }
}

TEST(ReplaceFile, AnInterruptionLeavesTheOldFileOrTheNewOneAndLaterWritesWork) {
    const struct {
        ReplaceStep stop;
        const char* left;
    } cases[] = {
        {ReplaceStep::OpenTemporary, "old"},  {ReplaceStep::WriteTemporary, "old"},
        {ReplaceStep::FlushTemporary, "old"}, {ReplaceStep::Rename, "old"},
        {ReplaceStep::FlushFolder, "new"},
    };
    // Rename is the dividing line: stopped before it or earlier, the target still holds "old".
    // Before FlushFolder the rename is already done, so the target holds "new" even though
    // ReplaceFile returns false. A false result therefore does not prove that the old contents are
    // still there.
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.stop));
        test::TempFolder folder;
        const std::string path = folder.file("save.json");
        WriteDirectly(path, "old");

        std::string error;
        ReplaceOptions crash{.interruptBefore = [&](ReplaceStep step) { return step == c.stop; }};
        EXPECT_FALSE(ReplaceFile(path, "new", error, crash));
        EXPECT_NE(error.find("interrupted"), std::string::npos) << error;
        EXPECT_EQ(Contents(path), c.left);

        // The next write takes a temporary of its own; the crash's leftover is cleared separately.
        ASSERT_TRUE(ReplaceFile(path, "after", error)) << error;
        EXPECT_EQ(Contents(path), "after");
        RemoveLeftoverTemporaries(path);
        EXPECT_TRUE(LeftoverTemporaries(path).empty());
    }
}

TEST(ReplaceFile, FailuresNameTheFileAndLeaveNoTemporary) {
    test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(ReplaceFile(folder.file("missing/save.json"), "x", error));
    EXPECT_NE(error.find("missing/save.json.tmp"), std::string::npos) << error;

    // A folder where the file should be: the rename fails and the folder stays.
    const std::string blocked = folder.file("blocked");
    // The folder is given something inside it so that the later check can tell it was left alone,
    // not removed and made again.
    std::filesystem::create_directories(blocked + "/inside");
    EXPECT_FALSE(ReplaceFile(blocked, "x", error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    EXPECT_TRUE(LeftoverTemporaries(blocked).empty());
}

TEST(ReplaceFile, NeverWritesThroughALinkAtATemporaryName) {
    test::TempFolder folder;
    const std::string path = folder.file("save.json");
    const std::string victim = folder.file("victim");
    WriteDirectly(victim, "precious");
    std::filesystem::create_symlink(victim, path + ".tmp");
    std::filesystem::create_symlink(victim, TemporaryPrefixFor(path) + "planted");

    std::string error;
    ASSERT_TRUE(ReplaceFile(path, "new", error)) << error;
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Contents(victim), "precious");

    // Clearing leftovers removes the planted link itself, not what it points at.
    RemoveLeftoverTemporaries(path);
    EXPECT_TRUE(LeftoverTemporaries(path).empty());
    EXPECT_FALSE(std::filesystem::is_symlink(TemporaryPrefixFor(path) + "planted"));
    EXPECT_EQ(Contents(victim), "precious");
}

TEST(ReplaceFile, TwoWritersAtOnceUseTheirOwnTemporaries) {
    test::TempFolder folder;
    const std::string path = folder.file("save.json");
    std::string error, inner;
    // The first writer is between writing and renaming when the second one runs whole.
    ReplaceOptions meanwhile{.interruptBefore = [&](ReplaceStep step) {
        if (step == ReplaceStep::Rename) {
            // The inner call passes no options, so it has no hook and cannot call itself again.
            EXPECT_TRUE(ReplaceFile(path, "second", inner)) << inner;
        }
        return false;
    }};
    ASSERT_TRUE(ReplaceFile(path, "first", error, meanwhile)) << error;
    // The first writer renames last, so its text wins. With a shared temporary, the inner call
    // would have renamed it away and left the outer one nothing of its own to rename.
    EXPECT_EQ(Contents(path), "first");
    EXPECT_TRUE(LeftoverTemporaries(path).empty());
}

} // namespace
} // namespace vt
