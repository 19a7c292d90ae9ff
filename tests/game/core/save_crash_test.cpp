#include "engine/audio/audio_probe_prefetch.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/io/atomic_file.h"
#include "engine/io/data_folder_lock.h"
#include "game/core/eg_save_load.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantorra {
namespace {

constexpr int kBaseCash = 1000;

// A child process that saves as fast as it can, each time with one more coin, and reports through
// a pipe every save that has returned: that progress is committed and must survive anything.
class SaveStorm {
public:
    explicit SaveStorm(bool holdFolderLock = false) {
        // A fork copies the calling thread alone: a sound-probing worker that holds the allocator's
        // lock at that moment would leave the child waiting for it for ever.
        if (vt::Engine* engine = vt::Engine::Current())
            if (auto* audio = engine->system<vt::AudioSystem>()) audio->probes().finish();
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            vt::DataFolderLock lock;
            std::string error;
            if (holdFolderLock && !lock.acquire(FolderOf(EG_SaveLoad::GetSavePath()), error)) ::_exit(3);
            for (int committed = 1;; ++committed) {
                SaveData::Instance->TotalCash = kBaseCash + committed;
                EG_SaveLoad::SaveProgress();
                if (::write(fds[1], &committed, sizeof committed) != sizeof committed) ::_exit(4);
            }
        }
        ::close(fds[1]);
        reports_ = fds[0];
    }
    ~SaveStorm() {
        kill();
        ::close(reports_);
    }

    // kill -9, then the last save the child had finished.
    int kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        int value = 0;
        while (::read(reports_, &value, sizeof value) == sizeof value)
            last_ = value;
        return last_;
    }
    // Waits until the child has committed at least one save.
    void awaitFirstSave() {
        if (::read(reports_, &last_, sizeof last_) != sizeof last_) ADD_FAILURE() << "the storm never saved";
    }

private:
    static std::string FolderOf(const std::string& path) {
        return std::filesystem::path(path).parent_path().string();
    }
    pid_t pid_ = -1;
    int reports_ = -1;
    int last_ = 0;
};

class SaveCrashTest : public test::GameTest {
protected:
    // Loads as the next start would, and checks that the committed progress (or the one save in
    // flight after it) came back, with nothing reset, moved aside or left behind.
    void expectSurvived(int committed) {
        log_.clear();
        SaveData::Instance = std::make_shared<SaveData>();
        EG_SaveLoad::LoadProgress();
        const int cash = SaveData::Instance->TotalCash;
        if (committed > 0) {
            EXPECT_TRUE(cash == kBaseCash + committed || cash == kBaseCash + committed + 1)
                << "committed " << committed << ", loaded " << cash;
        }
        EXPECT_EQ(log_.count(vt::LogLevel::Warning), 0);
        EXPECT_FALSE(EG_SaveLoad::Health().blocked);
        EXPECT_TRUE(vt::LeftoverTemporaries(EG_SaveLoad::GetSavePath()).empty());
    }
};

TEST_F(SaveCrashTest, KillsAtRandomMomentsOfASaveStormLoseNoCommittedProgress) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 4000);
    for (int trial = 0; trial < 400 && !HasFailure(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        SaveStorm storm;
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        expectSurvived(storm.kill());
    }
}

TEST_F(SaveCrashTest, ASecondCopyIsKeptOutWhileTheFirstSavesAndItsProgressSurvives) {
    SaveStorm first(/*holdFolderLock=*/true);
    first.awaitFirstSave();
    vt::DataFolderLock second;
    std::string error;
    EXPECT_FALSE(second.acquire(data_.path(), error));
    EXPECT_NE(error.find("in use by another copy of the game"), std::string::npos) << error;
    expectSurvived(first.kill());
    EXPECT_TRUE(second.acquire(data_.path(), error)) << error; // free once the first copy is gone
}

} // namespace
} // namespace vantorra
