#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/mode_table.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vantorra {
namespace {

// Loading a level of each gameplay scene as the command line starts it: the scene file, its world
// (the navigation mesh comes from the cache after the first load), the bus and the level content.
void BM_LoadLevelScene(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    vt::bench::ScratchFolder folder;
    vt::LogCapture quiet;
    vt::EngineOptions options;
    options.dataDir = folder.path();
    options.headless = true;
    auto engine = std::make_unique<vt::Engine>(options);
    GameManager::Reset();
    SaveData::Instance = std::make_shared<SaveData>();
    std::string error;
    if (!vt::PrepareLevelLaunch(mode, 3, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int scene = ModeTable::Find(mode)->scene;
    engine->scenes().loadNow(scene); // fills the navigation mesh cache
    for (auto _ : state) {
        engine->scenes().loadNow(scene);
        engine->step(1.0 / 30.0);
    }
    engine.reset();
    GameManager::Reset();
    SaveData::Instance = std::make_shared<SaveData>();
}
BENCHMARK(BM_LoadLevelScene)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantorra
