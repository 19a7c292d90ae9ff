/*
 * Gives each engine test its own data folder and a headless engine, and steps that engine frame by
 * frame.
 */
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <unistd.h>

namespace vt::test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter separates folders within
    // one process.
    auto base = std::filesystem::temp_directory_path() /
                ("vantorra-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    path_ = base.string();
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest(std::string contentDir) {
    EngineOptions options;
    options.contentDir = std::move(contentDir);
    options.dataDir = data_.path();
    options.headless = true;
    options.keepUndrawnPoses = true; // tests read the poses a player would see
    engine_ = std::make_unique<Engine>(options);
}

EngineTest::~EngineTest() {
    // The engine goes first, while the services, log capture and data folder still exist.
    engine_.reset();
}

void EngineTest::step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i)
        engine_->step(frameSeconds);
}

} // namespace vt::test
