#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vantorra {
namespace {

// The splash and the main menu as a returning player meets them: the scene file, its panels and
// level lists, and the first frame (the menu's creation and start).
void BM_LoadMenuScene(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    vt::bench::ScratchFolder folder;
    vt::LogCapture quiet;
    vt::EngineOptions options;
    options.dataDir = folder.path();
    options.headless = true;
    auto engine = std::make_unique<vt::Engine>(options);
    GameManager::Reset();
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->FirstStart = false;
    GameManager::Instance().Initialized = true;
    for (auto _ : state) {
        engine->scenes().loadNow(scene);
        engine->step(1.0 / 30.0);
    }
    engine.reset();
    GameManager::Reset();
    SaveData::Instance = std::make_shared<SaveData>();
}
BENCHMARK(BM_LoadMenuScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantorra
