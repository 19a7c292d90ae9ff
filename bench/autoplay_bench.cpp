// Whole levels played headless by the autopilot: game seconds, wall seconds and how many times
// faster than real time the game runs.
#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/launch_request.h"
#include "game/autoplay/autoplay_run.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

void ResetRecords() {
    vantorra::SaveData::Instance = std::make_shared<vantorra::SaveData>();
    vantorra::GameManager::Reset();
    vantorra::EG_SaveLoad::WriteOptions() = {};
    vantorra::EG_SaveLoad::WriteOptions().flush = false;
}

// One level from a fresh data folder: engine start, level set-up, scene load and the autopilot.
void BM_Autoplay(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    vt::Log::SetPrintThreshold(vt::LogLevel::Error);
    double gameSeconds = 0, wallSeconds = 0;
    bool completed = true;
    for (auto _ : state) {
        vt::bench::ScratchFolder data;
        ResetRecords();
        const auto start = Clock::now();
        vt::EngineOptions options;
        options.dataDir = data.path();
        options.headless = true;
        vt::Engine engine(options);
        std::string error;
        vt::LaunchRequest::Current() = {mode, level};
        if (!vt::PrepareLevelLaunch(mode, level, error) ||
            !engine.scenes().loadNow(vt::LaunchRequest::SceneOfMode(mode))) {
            state.SkipWithError(("the level does not start: " + error).c_str());
            return;
        }
        std::ostringstream sink;
        const vantorra::AutoplayOutcome outcome = vantorra::RunAutoplay(engine, {mode, level, 30, 1800}, sink, false);
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += outcome.gameSeconds;
        completed = completed && outcome.completed;
    }
    ResetRecords();
    vt::Log::SetPrintThreshold(vt::LogLevel::Info);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["wall_s"] = wallSeconds / runs;
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["completed"] = completed ? 1 : 0;
}

} // namespace

// City level 1, and the longest level the autopilot completes (off-road level 10).
BENCHMARK(BM_Autoplay)->ArgNames({"mode", "level"})->Args({1, 1})->Args({4, 10})->Unit(benchmark::kMillisecond)->Iterations(3);
