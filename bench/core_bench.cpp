/*
 * Times the engine's core with as little game content as possible: a frame over many components,
 * the resuming of coroutines, and the loading of a large scene. All three use one small component,
 * which counts its updates and carries two fields for the loader to fill. Each benchmark builds
 * its own engine, so no objects pass from one to the next.
 */
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <benchmark/benchmark.h>

namespace vt {
namespace {

class Trivial : public Component {
    VT_COMPONENT(Trivial)
public:
    // The names given here are the keys that SceneOf2000Objects writes into its components; the
    // two must stay in step.
    void Fields(FieldVisitor& f) override {
        f("speed", speed);
        f("label", label);
    }
    void FixedUpdate() override { ++fixedCount; }
    void Update() override { ++count; }
    float speed = 0;
    std::string label;
    int count = 0, fixedCount = 0;
};
// The generated scene names its components by the text "Trivial", so the type has to be registered
// under that name.
VT_REGISTER_COMPONENT(Trivial)

EngineOptions QuietOptions() {
    EngineOptions options;
    options.contentDir = "/nonexistent";
    return options;
}

// One 0.02 s frame (one physics step) over 1,000 active components.
void BM_FrameOf1000Components(benchmark::State& state) {
    LogCapture quiet;
    Engine engine(QuietOptions());
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("o" + std::to_string(i))->AddComponent<Trivial>();
    // One untimed frame takes the first-frame work of the new components out of the measurement.
    engine.step(0.02);
    for (auto _ : state)
        engine.step(0.02);
}
BENCHMARK(BM_FrameOf1000Components);

// Never finishes, so the number of waiting continuations stays constant. The counter must stay
// alive for as long as the coroutine can be resumed.
Task WaitForever(int* resumes) {
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// Resuming 10,000 continuations that each wait one frame; reported per resume.
void BM_Resume10000Coroutines(benchmark::State& state) {
    LogCapture quiet;
    Engine engine(QuietOptions());
    GameObject* owner = GameObject::Create("owner");
    auto* component = owner->AddComponent<Trivial>();
    int resumes = 0;
    for (int i = 0; i < 10000; ++i)
        component->StartCoroutine(WaitForever(&resumes), "wait");
    Time::BeginFrame(0.02);
    for (auto _ : state) {
        // No engine step runs here, so the frame number is advanced by hand; that leaves the
        // scheduler's frame phase as the timed work.
        Time::state().frameCount++;
        engine.scheduler().resumeFramePhase();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // A rate, inverted, is the time per resume in seconds: 10,000 resumes in 200 µs give 2e-8,
    // which is 20 ns.
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume10000Coroutines)->Unit(benchmark::kMicrosecond);

Json SceneOf2000Objects() {
    Json objects = Json::array();
    // 200 parents with 9 children each make 2,000 objects; only the 1,800 children carry a
    // component.
    for (int i = 0; i < 200; ++i) {
        Json children = Json::array();
        for (int j = 0; j < 9; ++j)
            children.push_back(
                {{"name", "c" + std::to_string(j)},
                 {"position", {j, 0, i}},
                 {"components", {{{"type", "Trivial"}, {"speed", j * 1.5}, {"label", "child"}}}}});
        objects.push_back(
            {{"name", "o" + std::to_string(i)}, {"rotation", {0, i, 0}}, {"children", children}});
    }
    return {{"buildIndex", 0}, {"name", "Big"}, {"objects", objects}};
}

// Parsing the text and building, resolving and waking 2,000 objects.
void BM_Load2000ObjectScene(benchmark::State& state) {
    LogCapture quiet;
    Engine engine(QuietOptions());
    const std::string text = SceneOf2000Objects().dump();
    for (auto _ : state) {
        Json doc = Json::parse(text);
        engine.scenes().loadDocument(doc, "big.json");
        state.PauseTiming();
        // Emptied outside the timing, so objects do not pile up from one iteration to the next.
        engine.world().destroyWhere([](const GameObject&) { return true; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load2000ObjectScene)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vt
