// City level 1 played headless by the autopilot with life in the streets: the engine's traffic
// around the bus and pedestrians on the pavements near it. The pedestrians here are stand-ins
// with the physics cost of the real ones: a kinematic body with a trigger sphere, walking up and
// down its pavement, taken back to a pavement near the bus when the bus has left it behind.
#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/launch_request.h"
#include "engine/traffic/traffic_system.h"
#include "engine/world/world_geometry.h"
#include "game/autoplay/autoplay_run.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_setup.h"
#include "game/gameplay/mode_table.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace vt::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kWalkSpeed = 1.4f;      // m/s
constexpr float kTurnAfter = 6;         // seconds each way
constexpr float kPavementOffset = 3.5f; // metres from the kerb lane's centre line
constexpr float kLeftBehind = 70;       // beyond this from the bus a walker is taken back near it
constexpr float kPlaceNear = 15, kPlaceFar = 55;

GameObject* PlayerBus() {
    auto* gm = vantorra::GameManagerU::instance.get();
    return gm ? gm->setup().bus() : nullptr;
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Pavement places beside the kerb lanes, every 12 m.
std::vector<glm::vec3> PavementPlaces(const LaneGraph& lanes) {
    std::vector<glm::vec3> places;
    for (const TrafficLane& lane : lanes.lanes) {
        if (lane.isConnector() || lane.laneIndex != 0) continue;
        for (float s = 6; s < lane.length() - 6; s += 12) {
            const glm::vec3 direction = lane.directionAt(s);
            const glm::vec3 kerbSide = glm::normalize(glm::cross(glm::vec3(0, 1, 0), direction));
            places.push_back(lane.positionAt(s) + kerbSide * kPavementOffset);
        }
    }
    return places;
}

// Walks up and down the pavement; back near the bus once it is left behind.
class PavementWalker : public Component {
    VT_COMPONENT(PavementWalker)
public:
    void FixedUpdate() override {
        const float dt = Time::fixedDeltaTime();
        timer += dt;
        if (timer > kTurnAfter) {
            timer = 0;
            heading = -heading;
        }
        transform().setPosition(transform().position() + heading * (kWalkSpeed * dt));
        GameObject* bus = PlayerBus();
        if (bus && places && FlatDistance(transform().position(), bus->transform().position()) > kLeftBehind)
            placeNear(bus->transform().position());
    }
    void placeNear(const glm::vec3& centre) {
        for (std::size_t tries = 0; tries < places->size(); ++tries) {
            next = (next + 7919) % places->size();
            const glm::vec3& p = (*places)[next];
            const float d = FlatDistance(p, centre);
            if (d >= kPlaceNear && d <= kPlaceFar) {
                transform().setPosition(p + glm::vec3(0, 0.1f, 0));
                return;
            }
        }
    }

    const std::vector<glm::vec3>* places = nullptr;
    std::size_t next = 0;
    glm::vec3 heading{1, 0, 0};
    float timer = 0;
};
VT_REGISTER_COMPONENT(PavementWalker)

// What the streets are given once the level has put the bus down.
struct Life {
    int vehicles = 0;
    int walkers = 0;
    // The walkers' triggers on a layer of their own that does not meet the world's ground and
    // buildings (moved to a layer of their own), as a pedestrian's alert sphere need not.
    bool walkersSkipWorld = false;
};

constexpr int kWalkerLayer = 12, kWorldLayer = 13;

void KeepWalkersOffTheWorld() {
    for (GameObject* part : GameObject::FindGameObjectsWithTag("World"))
        if (part->name() == "Ground" || part->name() == "Buildings" || part->name() == "Terrain")
            part->setLayer(kWorldLayer);
    // The solid ground below the roads.
    if (GameObject* boxes = GameObject::Find("GroundBoxes"))
        for (Transform* tile : boxes->transform().children())
            tile->gameObject().setLayer(kWorldLayer);
    Physics::IgnoreLayerCollision(kWalkerLayer, kWorldLayer);
}

class StreetLife {
public:
    explicit StreetLife(Life life) : life_(life) {}

    // Starts the traffic and the walkers when the bus appears; gives new traffic cars their box.
    void afterFrame() {
        if (!started_) {
            if (GameObject* bus = PlayerBus()) start(*bus);
            return;
        }
        if (!traffic_) return;
        for (TrafficVehicle* v : traffic_->vehicles())
            if (!v->GetComponent<BoxCollider>()) {
                auto* box = v->gameObject().AddComponent<BoxCollider>();
                box->setSize({1.9f, 1.5f, 4.5f});
                box->setCenter({0, 0.75f, 0});
            }
    }
    int trafficNow() const { return traffic_ ? static_cast<int>(traffic_->vehicles().size()) : 0; }

private:
    void start(GameObject& bus) {
        started_ = true;
        World& world = *World::Current();
        if (life_.vehicles > 0) {
            GameObject* holder = world.createObject("Bench traffic");
            auto* pool = holder->AddComponent<TrafficVehiclePool>();
            pool->vehicles = {"models/Car"};
            traffic_ = holder->AddComponent<TrafficSystem>();
            traffic_->Initialize(&bus, life_.vehicles, pool, 40, 160);
        }
        if (life_.walkers > 0 && WorldGeometry::Active())
            places_ = PavementPlaces(WorldGeometry::Active()->lanes());
        if (life_.walkers > 0 && life_.walkersSkipWorld) KeepWalkersOffTheWorld();
        for (int i = 0; i < life_.walkers && !places_.empty(); ++i) {
            GameObject* walker = world.createObject("Bench walker");
            walker->SetActive(false);
            if (life_.walkersSkipWorld) walker->setLayer(kWalkerLayer);
            auto* body = walker->AddComponent<Rigidbody>();
            body->setIsKinematic(true);
            auto* sphere = walker->AddComponent<SphereCollider>();
            sphere->setIsTrigger(true);
            sphere->setRadius(1.5f);
            sphere->setCenter({0, 0.9f, 0});
            auto* walk = walker->AddComponent<PavementWalker>();
            walk->places = &places_;
            walk->next = static_cast<std::size_t>(i) * 31;
            walk->heading = i % 2 ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
            walk->timer = static_cast<float>(i % 6);
            walk->placeNear(bus.transform().position());
            walker->SetActive(true);
        }
    }

    Life life_;
    bool started_ = false;
    Ref<TrafficSystem> traffic_;
    std::vector<glm::vec3> places_;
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
    bool completed = false;
    bool started = false;
    int traffic = 0; // vehicles on the road at the end
};

Run PlayCityLevel1(const std::string& dataDir, Life life) {
    constexpr int kMode = 1, kLevel = 1, kFps = 30;
    Run run;
    ResetRecords();
    const auto start = Clock::now();
    Engine engine(EngineOptions{VT_DEFAULT_CONTENT_DIR, dataDir, true});
    std::string error;
    LaunchRequest::Current() = {kMode, kLevel};
    if (!PrepareLevelLaunch(kMode, kLevel, error) ||
        !engine.scenes().loadNow(vantorra::ModeTable::Find(kMode)->scene))
        return run;
    std::ostringstream sink;
    vantorra::AutoplayDrive drive({kMode, kLevel, kFps, 1800}, sink, false);
    StreetLife streets(life);
    const double frame = 1.0 / kFps;
    for (bool going = true; going && !engine.quitRequested();) {
        engine.step(frame);
        streets.afterFrame();
        going = drive.afterFrame();
    }
    const vantorra::AutoplayOutcome outcome = drive.finish(vantorra::AutoplayDrive::EarlyEnd::Failure);
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.gameSeconds = outcome.gameSeconds;
    run.driveSeconds = outcome.wallSeconds;
    run.completed = outcome.completed;
    run.traffic = streets.trafficNow();
    run.started = true;
    return run;
}

// City level 1 with `vehicles` traffic cars around the bus and `walkers` pedestrians near it, as a
// new player plays it, with the navigation-mesh cache of an untimed first run.
void BM_CityLife(benchmark::State& state) {
    const Life life{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0};
    Log::SetPrintThreshold(LogLevel::Error);
    ScratchFolder warm;
    PlayCityLevel1(warm.path(), life);
    double gameSeconds = 0, driveSeconds = 0, wallSeconds = 0;
    bool completed = true;
    int traffic = 0;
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
        completed = completed && run.completed;
        traffic = run.traffic;
    }
    ResetRecords();
    Log::SetPrintThreshold(LogLevel::Info);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["wall_s"] = wallSeconds / runs;
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["x_realtime_drive"] = driveSeconds > 0 ? gameSeconds / driveSeconds : 0;
    state.counters["completed"] = completed ? 1 : 0;
    state.counters["traffic_end"] = traffic;
}

// The bus alone, with the cars or the pedestrians alone, and with both; then with pedestrians
// whose triggers do not meet the ground and buildings.
BENCHMARK(BM_CityLife)
    ->ArgNames({"vehicles", "walkers", "walkers_skip_world"})
    ->Args({0, 0, 0})
    ->Args({16, 0, 0})
    ->Args({0, 15, 0})
    ->Args({16, 15, 0})
    ->Args({0, 15, 1})
    ->Args({16, 15, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace vt::bench
