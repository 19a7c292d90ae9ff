// City level 1 played headless by the autopilot with life in the streets: the engine's traffic
// around the bus and the game's own pedestrians. The level's spawn points put out at most five at
// once, so the bench adds spawn points of its own on the pavements, each with a walk of its own,
// and the scene's pool of 15 (the top quality's budget) is out in full wherever the bus drives.
#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/launch_request.h"
#include "engine/traffic/traffic_system.h"
#include "engine/world/world_geometry.h"
#include "game/autoplay/autoplay_run.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_setup.h"
#include "game/gameplay/mode_table.h"
#include "game/pedestrians/npc_manager.h"
#include "game/pedestrians/spawn_point.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace vt::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kPavementOffset = 3.5f; // metres from the kerb lane's centre line
constexpr float kSpawnSpacing = 12;     // metres between the bench's spawn points along a kerb
constexpr float kWalkHalf = 5;          // metres either way each of them walks
constexpr float kNearRoute = 60;        // metres

GameObject* PlayerBus() {
    auto* gm = vantorra::GameManagerU::instance.get();
    return gm ? gm->setup().bus() : nullptr;
}

// The CPU time of the calling thread, in seconds: steadier than the wall clock on a loaded machine.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Walkers {
    None,  // the scene's pedestrians switched off
    Level, // as the level places them
    Full,  // with the bench's spawn points too: the pool of 15 out in full
};

// What the streets are given once the level has put the bus down.
struct Life {
    int vehicles = 0;
    Walkers walkers = Walkers::None;
};

// A spawn point on the pavement beside a kerb lane, walking `kWalkHalf` either way along it.
void AddPavementSpawn(World& world, GameObject& group, const TrafficLane& lane, float s) {
    const glm::vec3 direction = lane.directionAt(s);
    const glm::vec3 kerbSide = glm::normalize(glm::cross(glm::vec3(0, 1, 0), direction));
    auto onPavement = [&](float along) {
        return lane.positionAt(std::clamp(along, 0.0f, lane.length())) + kerbSide * kPavementOffset +
               glm::vec3(0, 0.15f, 0);
    };
    GameObject* spawn = world.createObject("Bench spawn", &group);
    spawn->transform().setPosition(onPavement(s));
    GameObject* a = world.createObject("A", spawn);
    a->transform().setPosition(onPavement(s - kWalkHalf));
    GameObject* b = world.createObject("B", spawn);
    b->transform().setPosition(onPavement(s + kWalkHalf));
    spawn->AddComponent<vantorra::SpawnPoint>()->Points = {a, b};
}

// Along the level's route only, as the level's own spawn points are: within `kNearRoute` of one of
// them or of the bus's start.
void AddPavementSpawns(World& world, const LaneGraph& lanes, const glm::vec3& busStart) {
    std::vector<glm::vec3> route{busStart};
    for (const vantorra::SpawnPoint* own : vantorra::SpawnPoint::All())
        route.push_back(own->transform().position());
    auto nearRoute = [&](const glm::vec3& p) {
        return std::any_of(route.begin(), route.end(), [&](const glm::vec3& r) {
            return glm::length(glm::vec2(p.x - r.x, p.z - r.z)) < kNearRoute;
        });
    };
    GameObject* group = world.createObject("Bench spawn points");
    for (const TrafficLane& lane : lanes.lanes) {
        if (lane.isConnector() || lane.laneIndex != 0) continue;
        for (float s = kWalkHalf + 1; s < lane.length() - kWalkHalf - 1; s += kSpawnSpacing)
            if (nearRoute(lane.positionAt(s))) AddPavementSpawn(world, *group, lane, s);
    }
}

class StreetLife {
public:
    explicit StreetLife(Life life) : life_(life) {}

    // Right after the scene's load, before its objects start.
    void afterLoad() {
        if (life_.walkers == Walkers::None)
            if (vantorra::NPCManager* manager = vantorra::NPCManager::instance.get())
                manager->gameObject().SetActive(false);
    }

    // Counts the pedestrians out and, when the bus appears, adds the pavement spawn points.
    void afterFrame() {
        if (const vantorra::NPCManager* manager = vantorra::NPCManager::instance.get())
            peakWalkers_ = std::max(peakWalkers_, manager->countnpc);
        peakSpawnPoints_ = std::max(peakSpawnPoints_, static_cast<int>(vantorra::SpawnPoint::All().size()));
        if (!started_) {
            if (GameObject* bus = PlayerBus()) start(*bus);
            return;
        }
    }
    int trafficNow() const {
        const GameObject* holder = GameObject::Find("Traffic");
        const auto* traffic = holder ? holder->GetComponent<TrafficSystem>() : nullptr;
        return traffic ? static_cast<int>(traffic->vehicles().size()) : 0;
    }
    int peakWalkers() const { return peakWalkers_; }
    int peakSpawnPoints() const { return peakSpawnPoints_; }

private:
    void start(GameObject& bus) {
        started_ = true;
        World& world = *World::Current();
        if (life_.walkers == Walkers::Full && WorldGeometry::Active())
            AddPavementSpawns(world, WorldGeometry::Active()->lanes(), bus.transform().position());
    }

    Life life_;
    bool started_ = false;
    int peakWalkers_ = 0;
    int peakSpawnPoints_ = 0;
};

void ResetRecords() {
    vantorra::SaveData::Instance = std::make_shared<vantorra::SaveData>();
    vantorra::GameManager::Reset();
    vantorra::EG_SaveLoad::WriteOptions() = {};
    vantorra::EG_SaveLoad::WriteOptions().flush = false;
}

struct Run {
    double gameSeconds = 0;
    double wallSeconds = 0;  // engine start, level set-up, scene load and the drive
    double driveSeconds = 0; // the drive alone
    double cpuSeconds = 0;   // the main thread's CPU time over the whole run
    bool completed = false;
    bool started = false;
    int traffic = 0; // vehicles on the road at the end
    int peakWalkers = 0;
    int spawnPoints = 0;
};

Run PlayCityLevel1(const std::string& dataDir, Life life) {
    constexpr int kMode = 1, kLevel = 1, kFps = 30;
    Run run;
    ResetRecords();
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    Engine engine(EngineOptions{VT_DEFAULT_CONTENT_DIR, dataDir, true});
    std::string error;
    LaunchRequest::Current() = {kMode, kLevel};
    // The scene's own traffic start-up reads the player's setting.
    Preferences::SetInt(vantorra::PreferenceKeys::TrafficDensity, life.vehicles);
    if (!PrepareLevelLaunch(kMode, kLevel, error) ||
        !engine.scenes().loadNow(vantorra::ModeTable::Find(kMode)->scene))
        return run;
    StreetLife streets(life);
    streets.afterLoad();
    std::ostringstream sink;
    vantorra::AutoplayDrive drive({kMode, kLevel, kFps, 1800}, sink, false);
    const double frame = 1.0 / kFps;
    for (bool going = true; going && !engine.quitRequested();) {
        engine.step(frame);
        streets.afterFrame();
        going = drive.afterFrame();
    }
    const vantorra::AutoplayOutcome outcome = drive.finish(vantorra::AutoplayDrive::EarlyEnd::Failure);
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    run.gameSeconds = outcome.gameSeconds;
    run.driveSeconds = outcome.wallSeconds;
    run.completed = outcome.completed;
    run.traffic = streets.trafficNow();
    run.peakWalkers = streets.peakWalkers();
    run.spawnPoints = streets.peakSpawnPoints();
    run.started = true;
    return run;
}

// City level 1 with `vehicles` traffic cars around the bus and pedestrians as `walkers` says, as
// a new player plays it, with the navigation-mesh cache of an untimed first run.
void BM_CityLife(benchmark::State& state) {
    const Life life{static_cast<int>(state.range(0)), static_cast<Walkers>(state.range(1))};
    Log::SetPrintThreshold(LogLevel::Error);
    ScratchFolder warm;
    PlayCityLevel1(warm.path(), life);
    double gameSeconds = 0, driveSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    bool completed = true;
    int traffic = 0, peakWalkers = 0, spawnPoints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder data;
        std::error_code ignored;
        if (std::filesystem::exists(warm.file("navmesh")))
            std::filesystem::copy(warm.file("navmesh"), data.file("navmesh"),
                                  std::filesystem::copy_options::recursive, ignored);
        state.ResumeTiming();
        const Run run = PlayCityLevel1(data.path(), life);
        if (!run.started) {
            state.SkipWithError("the level does not start");
            break;
        }
        gameSeconds += run.gameSeconds;
        driveSeconds += run.driveSeconds;
        wallSeconds += run.wallSeconds;
        cpuSeconds += run.cpuSeconds;
        completed = completed && run.completed;
        traffic = run.traffic;
        peakWalkers = std::max(peakWalkers, run.peakWalkers);
        spawnPoints = run.spawnPoints;
    }
    ResetRecords();
    Log::SetPrintThreshold(LogLevel::Info);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["wall_s"] = wallSeconds / runs;
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["x_realtime_drive"] = driveSeconds > 0 ? gameSeconds / driveSeconds : 0;
    state.counters["cpu_s"] = cpuSeconds / runs;
    state.counters["x_realtime_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["completed"] = completed ? 1 : 0;
    state.counters["traffic_end"] = traffic;
    state.counters["walkers_peak"] = peakWalkers;
    state.counters["spawn_points"] = spawnPoints;
}

// The bus alone; with the cars; with the level's pedestrians; with the pool of 15 out; with both.
BENCHMARK(BM_CityLife)
    ->ArgNames({"vehicles", "walkers"})
    ->Args({0, static_cast<int>(Walkers::None)})
    ->Args({16, static_cast<int>(Walkers::None)})
    ->Args({0, static_cast<int>(Walkers::Level)})
    ->Args({0, static_cast<int>(Walkers::Full)})
    ->Args({16, static_cast<int>(Walkers::Full)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace vt::bench
