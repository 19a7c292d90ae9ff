// The cost of logging one event on the main thread: through the ad front to the local analytics
// and attribution, which keep it as a JSON line and write the lines in batches to the data folder.
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"

#include <benchmark/benchmark.h>

namespace vt::bench {
namespace {

struct FrontOnLocalServices {
    FrontOnLocalServices() : engine(EngineOptions{VT_DEFAULT_CONTENT_DIR, folder.path(), true}) {
        Services::InstallLocal();
        front = engine.world().createObject("Ads")->AddComponent<vantorra::AdsManager>();
    }
    ~FrontOnLocalServices() { Services::InstallLocal(); }

    ScopedPrintThreshold terminal{LogLevel::Warning};
    ScratchFolder folder;
    Engine engine;
    vantorra::AdsManager* front = nullptr;
};

// One analytics event, as LogEvent sends it.
void BM_LogEvent(benchmark::State& state) {
    FrontOnLocalServices f;
    for (auto _ : state)
        f.front->LogEvent("CityLevel3Completed");
    Services::analytics().flush();
}
BENCHMARK(BM_LogEvent)->UseRealTime();

// A progress event as the game sends it: to analytics, then to attribution under its title.
void BM_LogProgressEventToBothServices(benchmark::State& state) {
    FrontOnLocalServices f;
    for (auto _ : state) {
        f.front->LogEvent("CityLevel3Completed");
        f.front->LogAttributionEvent("CityLevel", "CityLevel3Completed");
    }
    Services::analytics().flush();
    Services::attribution().flush();
}
BENCHMARK(BM_LogProgressEventToBothServices)->UseRealTime();

} // namespace
} // namespace vt::bench
