// The start of a run of city level 1 as the headless autopilot starts it: the engine, the level's
// set-up, the scene's load, the first second of frames (every object's Awake and Start) and the
// teardown, with the navigation-mesh cache of an untimed first run. Each part's wall time is a
// counter of its own.
#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/launch_request.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/mode_table.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

namespace vt::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMode = 1, kLevel = 1;
constexpr int kFirstFrames = 30; // one second of game: the bus is out and every object started

enum Part { EngineStart, LevelSetUp, SceneLoad, FirstFrames, Teardown, PartCount };
using PartSeconds = std::array<double, PartCount>;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void ResetRecords() {
    vantorra::SaveData::Instance = std::make_shared<vantorra::SaveData>();
    vantorra::GameManager::Reset();
    vantorra::EG_SaveLoad::WriteOptions() = {};
    vantorra::EG_SaveLoad::WriteOptions().flush = false;
}

// Adds each part's wall time to `parts`.
bool StartCityLevel1(const std::string& dataDir, PartSeconds& parts) {
    ResetRecords();
    auto mark = Clock::now();
    auto lap = [&](Part part) {
        const auto now = Clock::now();
        parts[part] += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    {
        Engine engine(EngineOptions{VT_DEFAULT_CONTENT_DIR, dataDir, true});
        lap(EngineStart);
        std::string error;
        LaunchRequest::Current() = {kMode, kLevel};
        if (!PrepareLevelLaunch(kMode, kLevel, error)) return false;
        lap(LevelSetUp);
        if (!engine.scenes().loadNow(vantorra::ModeTable::Find(kMode)->scene)) return false;
        lap(SceneLoad);
        for (int i = 0; i < kFirstFrames; ++i)
            engine.step(1.0 / 30.0);
        lap(FirstFrames);
    }
    lap(Teardown);
    return true;
}

void BM_CityStart(benchmark::State& state) {
    Log::SetPrintThreshold(LogLevel::Error);
    ScratchFolder warm;
    PartSeconds parts{};
    StartCityLevel1(warm.path(), parts);
    parts = {};
    double cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder data;
        std::error_code ignored;
        std::filesystem::copy(warm.file("navmesh"), data.file("navmesh"),
                              std::filesystem::copy_options::recursive, ignored);
        state.ResumeTiming();
        const double cpuStart = ThreadCpuSeconds();
        if (!StartCityLevel1(data.path(), parts)) {
            state.SkipWithError("the level does not start");
            break;
        }
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
    }
    ResetRecords();
    Log::SetPrintThreshold(LogLevel::Info);
    const double runs = static_cast<double>(state.iterations());
    state.counters["cpu_s"] = cpuSeconds / runs;
    const char* names[PartCount] = {"engine_ms", "setup_ms", "load_ms", "frames_ms", "teardown_ms"};
    for (int part = 0; part < PartCount; ++part)
        state.counters[names[part]] = parts[static_cast<std::size_t>(part)] * 1000 / runs;
}
BENCHMARK(BM_CityStart)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace vt::bench
