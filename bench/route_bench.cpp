// One GPS redraw: the path query from the bus to a stop across a city of 5 x 5 blocks and the line
// of its first 20 corners.
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/world/world_loader.h"
#include "game/route/gps_handler.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vantorra::bench {
namespace {

// Built once and shared. The library calls a benchmark function several times, for the repetitions
// and to find the iteration count, and building the city and its mesh each time would make the run
// far longer.
std::shared_ptr<vt::BuiltWorld> CityWithNavMesh() {
    static std::shared_ptr<vt::BuiltWorld> city = [] {
        // Six streets each way, 120 apart, enclose the 5 x 5 blocks and span 600 units. The fixed
        // seed keeps the city the same from run to run.
        const vt::Json description = vt::Json::parse(R"({
            "seed": 11, "layer": 10,
            "roads": { "grid": { "columns": 6, "rows": 6, "spacing": 120, "lanes": 1,
                                 "blocks": { "fill": { "lot": 20, "height": [8, 30] } } } }
        })");
        auto built = vt::BuildWorldFromJson(description, nullptr);
        vt::BuildWorldNavMesh(*built, "");
        return built;
    }();
    return city;
}

void BM_GpsRedraw(benchmark::State& state) {
    vt::Engine engine(vt::EngineOptions{VT_DEFAULT_CONTENT_DIR, "", true});
    vt::SpawnWorld(CityWithNavMesh());
    vt::World& world = engine.world();
    vt::GameObject* bus = world.createObject("NavPoint");
    bus->transform().setPosition({10, 0, -1.75f});
    vt::GameObject* holder = world.createObject("Gps");
    auto* line = holder->AddComponent<vt::LineRenderer>();
    auto* gps = holder->AddComponent<GpsHandler>();
    // A few untimed frames let the new components start before the fields are set and the redraws
    // begin.
    engine.runFor(0.05, 50);
    gps->lineRenderer = line;
    gps->PlayerPoint = bus;
    // 580 units from the bus in x and 603.5 in z, so the path has to cross nearly the whole city.
    gps->SetTargetPoint({590, 0, 601.75f});
    for (auto _ : state) {
        gps->Redraw();
        benchmark::DoNotOptimize(line->positions().data());
    }
    // The corner count tells whether two runs measured the same route, and the count below how
    // much of it was drawn.
    state.counters["corners"] = static_cast<double>(gps->path.corners.size());
    state.counters["drawn"] = line->positionCount();
}
BENCHMARK(BM_GpsRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The drawing half of a redraw at its largest: a path of 35 corners drawn as a line of 20.
void BM_GpsLineOfTwentyCorners(benchmark::State& state) {
    vt::Engine engine(vt::EngineOptions{VT_DEFAULT_CONTENT_DIR, "", true});
    auto* line = engine.world().createObject("Gps")->AddComponent<vt::LineRenderer>();
    std::vector<glm::vec3> corners, drawn;
    // A zigzag: (0, 0), (12, 12), (24, 0) in x and z, so each inner corner is a real turn. 35
    // corners are more than the line takes, which brings the limit of 20 into play.
    for (int i = 0; i < 35; ++i)
        corners.push_back({static_cast<float>(i) * 12, 0, static_cast<float>(i % 2) * 12});
    for (auto _ : state) {
        // The output vector lives outside the loop, so its memory can be used again by the next
        // iteration.
        GpsHandler::LineFor(corners, drawn);
        line->SetPositions(drawn);
        benchmark::DoNotOptimize(line->positions().data());
    }
    state.counters["drawn"] = line->positionCount();
}
BENCHMARK(BM_GpsLineOfTwentyCorners)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace vantorra::bench
