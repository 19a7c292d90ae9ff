/*
 * Times two pieces of the level clock's work: the controller's whole fixed update in a timed city
 * level, and the formatting of a time on its own. The first needs no scene; it sets the records by
 * hand, and puts them back at the end.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_timer.h"

#include <benchmark/benchmark.h>

namespace vantorra {
namespace {

// The level update of a timed city level, as each physics step runs it.
void BM_LevelUpdateOfATimedCityLevel(benchmark::State& state) {
    vt::LogCapture quiet;
    vt::EngineOptions options;
    options.contentDir = "/nonexistent";
    vt::Engine engine(options);
    // City level 9, as the level selection leaves the records.
    GameManager::Instance().CurrentModeSelected = 1;
    SaveData& progress = Progress();
    // Kept so that the shared progress can be restored after the run.
    const int lastSelected = progress.Mode1_LastSelectedLevel;
    progress.Mode1_LastSelectedLevel = 9;
    auto* controller = vt::GameObject::Create("GameManager")->AddComponent<GameManagerU>();
    controller->crntTime = vt::GameObject::Create("Time")->AddComponent<vt::Text>();
    GameManager::Instance().OkStartLevel = 1;
    for (auto _ : state) {
        // Set again before each update, so the clock never runs down however many iterations there
        // are.
        controller->clock().setTimeLeft(380);
        controller->FixedUpdate();
        benchmark::DoNotOptimize(controller->clock().timeLeft());
    }
    GameManager::Reset();
    progress.Mode1_LastSelectedLevel = lastSelected;
}
BENCHMARK(BM_LevelUpdateOfATimedCityLevel);

void BM_FormatLevelTime(benchmark::State& state) {
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelTimer::Format(t));
        // Steps of 0.37 s up to just past 600 s give about 1,620 different times before starting
        // over, so the input is not one constant value.
        t = t > 600 ? 0 : t + 0.37f;
    }
}
BENCHMARK(BM_FormatLevelTime);

} // namespace
} // namespace vantorra
