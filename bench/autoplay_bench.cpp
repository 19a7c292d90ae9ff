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
#include "game/gameplay/mode_table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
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

struct Run {
    vantorra::AutoplayOutcome outcome;
    double wallSeconds = 0; // engine start, level set-up, scene load and play
    bool started = false;
};

Run PlayOnce(const std::string& dataDir, int mode, int level, int fps) {
    Run run;
    ResetRecords();
    const auto start = Clock::now();
    vt::EngineOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    vt::Engine engine(options);
    std::string error;
    vt::LaunchRequest::Current() = {mode, level};
    if (!vt::PrepareLevelLaunch(mode, level, error) ||
        !engine.scenes().loadNow(vantorra::ModeTable::Find(mode)->scene))
        return run;
    std::ostringstream sink;
    run.outcome = vantorra::RunAutoplay(engine, {mode, level, fps, 1800}, sink, false);
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.started = true;
    return run;
}

// A new player's data folder that already holds the navigation-mesh cache of `warm` (if the mesh
// took long enough to build to be cached). Saved progress and preferences (a tutorial already
// seen) would change how the level plays, so they are left behind.
void FreshDataWithNavCache(const vt::bench::ScratchFolder& warm, const vt::bench::ScratchFolder& fresh) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove_all(fresh.path(), ignored);
    fs::create_directories(fresh.path(), ignored);
    if (fs::exists(warm.file("navmesh")))
        fs::copy(warm.file("navmesh"), fresh.file("navmesh"), fs::copy_options::recursive, ignored);
}

// One level played by the autopilot as a new player plays it, in a data folder that keeps only
// the navigation-mesh cache of the first (untimed) run.
void BM_Autoplay(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    const int fps = static_cast<int>(state.range(2));
    vt::Log::SetPrintThreshold(vt::LogLevel::Error);
    vt::bench::ScratchFolder warm, data;
    PlayOnce(warm.path(), mode, level, fps);
    double gameSeconds = 0, playSeconds = 0, wallSeconds = 0;
    bool completed = true;
    for (auto _ : state) {
        state.PauseTiming();
        FreshDataWithNavCache(warm, data);
        state.ResumeTiming();
        Run run = PlayOnce(data.path(), mode, level, fps);
        if (!run.started) {
            state.SkipWithError("the level does not start");
            break;
        }
        gameSeconds += run.outcome.gameSeconds;
        playSeconds += run.outcome.wallSeconds;
        wallSeconds += run.wallSeconds;
        completed = completed && run.outcome.completed;
    }
    ResetRecords();
    vt::Log::SetPrintThreshold(vt::LogLevel::Info);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["wall_s"] = wallSeconds / runs;
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["x_realtime_play"] =
        playSeconds > 0 ? gameSeconds / playSeconds : 0; // without start and load
    state.counters["completed"] = completed ? 1 : 0;
}

} // namespace

// City level 1, the longest level the autopilot completes (highway level 10, about 320 s of game
// time), and the longest race (race level 10: the player's bus against the opponent, about 140 s
// with the countdown and the finish), at the game's 30 frames per second.
BENCHMARK(BM_Autoplay)
    ->ArgNames({"mode", "level", "fps"})
    ->Args({1, 1, 30})
    ->Args({2, 10, 30})
    ->Args({3, 10, 30})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
