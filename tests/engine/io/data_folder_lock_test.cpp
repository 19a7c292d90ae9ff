/*
 * Checks that a data folder has one lock holder at a time, both between processes and within one,
 * and that the lock goes when its DataFolderLock is destroyed.
 */
#include "engine/io/data_folder_lock.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace vt {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAcrossProcessesAndFreedWhenItEnds) {
    test::TempFolder folder;
    std::string error;
    {
        // The enclosing block sets how long the lock is held: first is destroyed at its end, which
        // lets afterwards succeed.
        DataFolderLock first;
        ASSERT_TRUE(first.acquire(folder.path(), error)) << error;

        // Another process (here a child) is refused and told why.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child answers through its exit status, 0 when refused with the expected message. It
        // leaves by _exit, so it runs neither the rest of the tests nor the destructors of its
        // copies of folder and first.
        if (child == 0) {
            DataFolderLock second;
            std::string why;
            const bool refused = !second.acquire(folder.path(), why) &&
                                 why.find("in use by another copy of the game") != std::string::npos;
            ::_exit(refused ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        DataFolderLock sameProcess;
        // A lock owned by the process as a whole, such as a POSIX fcntl record lock, would let
        // this second object in.
        EXPECT_FALSE(sameProcess.acquire(folder.path(), error));
    }
    DataFolderLock afterwards;
    EXPECT_TRUE(afterwards.acquire(folder.path(), error)) << error;
}

TEST(DataFolderLock, ALinkAtTheLockFileIsNotFollowed) {
    test::TempFolder folder;
    // The link's target does not exist, so an open that followed it and created the file would
    // make "elsewhere" appear.
    std::filesystem::create_symlink(folder.file("elsewhere"), folder.file(DataFolderLock::kFileName));
    DataFolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.acquire(folder.path(), error));
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.file("elsewhere")));
}

} // namespace
} // namespace vt
