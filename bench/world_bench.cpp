// The world's costs in a city of 5 x 5 blocks (600 m across): one physics step with a bus, traffic,
// pedestrians and 300 static colliders and triggers; a path query across the city; building the
// city's navigation mesh.
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/traffic/traffic_system.h"
#include "engine/vehicle/vehicle_ai_driver.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/world/world_loader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace vt::bench {
namespace {

const Json& CityDescription() {
    static const Json city = Json::parse(R"({
        "seed": 11, "layer": 10,
        "roads": { "grid": { "columns": 6, "rows": 6, "spacing": 120, "lanes": 1,
                             "blocks": { "fill": { "lot": 20, "height": [8, 30] } } } }
    })");
    return city;
}

// Built on the first call and shared by every later caller in the process, so repetitions do not
// pay for it again. Treat it as read-only.
std::shared_ptr<BuiltWorld> City() {
    static std::shared_ptr<BuiltWorld> city = BuildWorldFromJson(CityDescription(), nullptr);
    return city;
}

// A second build of the same city rather than City() itself, since BuildWorldNavMesh works on the
// world it is given and City()'s copy is shared. The lambda runs once, so the mesh is built on the
// first call and not per repetition.
std::shared_ptr<BuiltWorld> CityWithNavMesh() {
    static std::shared_ptr<BuiltWorld> city = [] {
        auto built = BuildWorldFromJson(CityDescription(), nullptr);
        BuildWorldNavMesh(*built, "");
        return built;
    }();
    return city;
}

// A pedestrian walking up and down its pavement: moved like animation moves it (a kinematic
// body), or pushed along by its velocity (a dynamic body sliding on the ground).
class BenchWalker : public Component {
    VT_COMPONENT(BenchWalker)
public:
    // Turns round once the timer passes 6 s, so at 1.4 m/s each leg is about 8.4 m along x. Needs
    // a Rigidbody on the same object, whose kinematic flag picks the way of moving.
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        timer += Time::fixedDeltaTime();
        if (timer > 6) {
            timer = 0;
            direction = -direction;
        }
        if (body->isKinematic()) {
            transform().Translate({direction * 1.4f * Time::fixedDeltaTime(), 0, 0}, true);
        } else {
            // The vertical speed is kept, so the walker still falls and rests on the ground; x and
            // z are overwritten every step, which cancels any sideways push.
            glm::vec3 v = body->velocity();
            body->setVelocity({direction * 1.4f, v.y, 0});
        }
    }
    float timer = 0, direction = 1;
};
VT_REGISTER_COMPONENT(BenchWalker)

class TriggerCounter : public Component {
    VT_COMPONENT(TriggerCounter)
public:
    // Entries and exits go into one number: a collider that passes right through a zone adds 2.
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
    int count = 0;
};
VT_REGISTER_COMPONENT(TriggerCounter)

// The city with everything that moves in it.
class CityScene {
public:
    // The order matters: the bus must exist before the traffic is initialised around it, and the
    // settling run comes last so that it covers every object.
    CityScene(int trafficCount, bool dynamicPedestrians)
        : engine_(EngineOptions{VT_DEFAULT_CONTENT_DIR, "", true}) {
        World& world = engine_.world();
        SpawnWorld(City());
        addBus(world);
        addPedestrians(world, dynamicPedestrians);
        addStatics(world);
        GameObject* controller = world.createObject("Traffic");
        traffic_ = controller->AddComponent<TrafficSystem>();
        traffic_->Initialize(bus_, trafficCount, nullptr, 30, 250);
        physics_ = engine_.system<PhysicsWorld>();
        engine_.runFor(4, 50); // everything settled and the traffic spawned
    }

    // The components' physics-step work (vehicles, traffic, walkers), untimed.
    void fixedUpdate() {
        // First half of a fixed step; physicsStep() is the second. BeginFixedStep here is closed
        // by EndFixedStep there, so call the two in turn, once each per step.
        engine_.world().flushStarts();
        Time::BeginFixedStep();
        engine_.world().fixedUpdate();
    }
    void physicsStep() {
        physics_->physicsStep(Time::fixedDeltaTime());
        Time::EndFixedStep();
    }
    int trafficCount() const { return static_cast<int>(traffic_->vehicles().size()); }

private:
    void addBus(World& world) {
        bus_ = world.createObject("Bus");
        // Inactive until the body, colliders, driver and path are all set, then switched on once
        // in its finished state.
        bus_->SetActive(false);
        bus_->setTag("Player");
        // On the street whose centre line is z = 120, 1.75 m to one side of it. The quarter turn
        // about y points the bus's long z axis along +x, towards the second point of its path.
        bus_->transform().setPosition({130, 0.05f, 118.25f});
        bus_->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        bus_->AddComponent<Rigidbody>()->setMass(12000);
        auto* box = bus_->AddComponent<BoxCollider>();
        box->setSize({2.5f, 2.6f, 11.5f});
        // Half the height is 1.3 m, so the box spans 0.65 to 3.25 m and leaves a gap beneath the
        // body.
        box->setCenter({0, 1.95f, 0});
        // The bus's interaction zone looks for zones and props, not for the roads and buildings
        // (layer 10) it always touches.
        GameObject* sensor = world.createObject("PassengerTrigger", bus_);
        sensor->setLayer(9);
        Physics::IgnoreLayerCollision(9, 10);
        auto* zone = sensor->AddComponent<BoxCollider>();
        zone->setIsTrigger(true);
        zone->setSize({4, 3, 13});
        zone->setCenter({0, 1.5f, 0});
        auto* vc = bus_->AddComponent<VehicleController>();
        auto* driver = bus_->AddComponent<VehicleAIDriver>();
        // Once round the block between the streets at 120 and 240, keeping 1.75 m outside their
        // centre lines (118.25 and 241.75). The last point repeats the first, so looping joins up
        // without a jump.
        driver->SetPath({{130, 0, 118.25f},
                         {241.75f, 0, 118.25f},
                         {241.75f, 0, 241.75f},
                         {118.25f, 0, 241.75f},
                         {118.25f, 0, 118.25f},
                         {130, 0, 118.25f}});
        driver->loop = true;
        driver->speedLimit = 50;
        bus_->SetActive(true);
        vc->setEngineRunning(true);
    }
    void addPedestrians(World& world, bool dynamic) {
        for (int i = 0; i < 15; ++i) {
            GameObject* p = world.createObject("Pedestrian");
            p->SetActive(false);
            // Fifteen walkers 6 m apart, from x = 130 to 214, alternating between the two sides of
            // the bus's first street, 4.75 m from its centre line.
            p->transform().setPosition(
                {130.0f + static_cast<float>(i) * 6, dynamic ? 0.2f : 0.15f, i % 2 ? 115.25f : 124.75f});
            auto* body = p->AddComponent<Rigidbody>();
            body->setMass(70);
            // An upright dynamic capsule would otherwise tip over at the first contact.
            body->setFreezeRotation(true);
            body->setIsKinematic(!dynamic);
            auto* capsule = p->AddComponent<CapsuleCollider>();
            capsule->setRadius(0.3f);
            capsule->setHeight(1.8f);
            capsule->setCenter({0, 0.9f, 0});
            p->AddComponent<BenchWalker>();
            p->SetActive(true);
        }
    }
    void addStatics(World& world) {
        // 200 props on the pavements and 100 trigger zones on the roads, spread over the city.
        for (int i = 0; i < 300; ++i) {
            // 30 stretches of street (6 columns by 5 rows) get 10 objects each, 9 m apart, from 20
            // to 101 m along. For i = 47: a trigger, street 17, along 29, so x = 600 and z = 269.
            // As 3 divides both 6 and 30, a column holds one kind: the zones are at x = 240 and x
            // = 600, the props on the other four. The ten zones of street 8 (x = 240, z = 140 to
            // 221) lie across the bus's loop.
            const bool trigger = i % 3 == 2;
            const int street = i % 30;
            const float along = 20 + static_cast<float>(i / 30) * 9;
            const float x = static_cast<float>(street % 6) * 120 + (trigger ? 0 : 5.5f);
            GameObject* o = world.createObject(trigger ? "Zone" : "Prop");
            o->transform().setPosition({x, 0.15f, static_cast<float>(street / 6) * 120 + along});
            auto* box = o->AddComponent<BoxCollider>();
            box->setSize(trigger ? glm::vec3(7, 3, 4) : glm::vec3(0.4f, 3, 0.4f));
            box->setCenter({0, 1.5f, 0});
            if (trigger) {
                box->setIsTrigger(true);
                o->AddComponent<TriggerCounter>();
            }
        }
    }

    // Owns the world the three pointers below lead into; they are borrowed and hold only as long
    // as the engine does.
    Engine engine_;
    GameObject* bus_ = nullptr;
    TrafficSystem* traffic_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

// Pedestrians walk as animation moves them (kinematic bodies, which turn dynamic when hit).
// Times the physics step alone; the game's fixed update runs between steps, untimed.
void TimePhysicsSteps(benchmark::State& state, bool dynamicPedestrians) {
    CityScene city(static_cast<int>(state.range(0)), dynamicPedestrians);
    for (auto _ : state) {
        city.fixedUpdate();
        auto started = std::chrono::steady_clock::now();
        city.physicsStep();
        // Counts only because the benchmarks calling this are registered with UseManualTime; a new
        // one without it would report the whole loop body.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    // The vehicles actually present at the end, which need not equal the number asked for in the
    // argument.
    state.counters["traffic"] = city.trafficCount();
}

void BM_CityPhysicsStep(benchmark::State& state) {
    TimePhysicsSteps(state, false);
}
BENCHMARK(BM_CityPhysicsStep)
    ->Arg(5)
    ->Arg(15)
    ->Arg(30)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with 15 dynamic pedestrians sliding over the ground mesh (their contacts dominate).
void BM_CityPhysicsStepDynamicPedestrians(benchmark::State& state) {
    TimePhysicsSteps(state, true);
}
BENCHMARK(BM_CityPhysicsStepDynamicPedestrians)
    ->Arg(15)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same step with the components' physics-step work: vehicle, AI driver, traffic, walkers.
void BM_CityFixedStepWithTraffic(benchmark::State& state) {
    CityScene city(static_cast<int>(state.range(0)), false);
    // Both halves are inside the library's own timing here, unlike in TimePhysicsSteps, so the
    // difference between the two results is roughly the components' share.
    for (auto _ : state) {
        city.fixedUpdate();
        city.physicsStep();
    }
    state.counters["traffic"] = city.trafficCount();
}
BENCHMARK(BM_CityFixedStepWithTraffic)
    ->Arg(5)
    ->Arg(15)
    ->Arg(30)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PathQueryAcrossCity(benchmark::State& state) {
    Engine engine(EngineOptions{VT_DEFAULT_CONTENT_DIR, "", true});
    SpawnWorld(CityWithNavMesh());
    NavMeshPath path;
    for (auto _ : state) {
        // From one corner of the city to the opposite one, 1.75 m outside the centre lines of the
        // streets at z = 0 and z = 600. The straight line is about 837 m, but following the street
        // grid takes nearly 1,200 m.
        NavMesh::CalculatePath({10, 0, -1.75f}, {590, 0, 601.75f}, NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathQueryAcrossCity)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SamplePositionInCity(benchmark::State& state) {
    Engine engine(EngineOptions{VT_DEFAULT_CONTENT_DIR, "", true});
    SpawnWorld(CityWithNavMesh());
    // The centre of the middle block, 60 m from the nearest street centre lines at 240 and 360.
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::SamplePosition({300, 1, 300}, 500));
}
BENCHMARK(BM_SamplePositionInCity)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Starts from the finished city's navInput, so generating the streets and buildings is not timed.
// If no mesh comes back, the polygon counter shows 0.
void BM_BuildCityNavMesh(benchmark::State& state) {
    auto city = City();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = BuildNavMesh(city->navInput, NavMeshSettings{});
        polygons = mesh ? mesh->polygonCount() : 0;
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = static_cast<double>(city->navInput.triangleCount());
}
BENCHMARK(BM_BuildCityNavMesh)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Calls the builder directly, since City() would hand back its stored world after the first call.
// The temporary result is released within each iteration, so that is timed too.
void BM_BuildCityWorld(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildWorldFromJson(CityDescription(), nullptr));
}
BENCHMARK(BM_BuildCityWorld)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace vt::bench
