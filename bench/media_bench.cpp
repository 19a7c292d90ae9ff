// Frame costs of the media systems: tweens, user-interface hit-testing and visibility.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visibility_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

#include <benchmark/benchmark.h>

namespace {

std::string Named(const char* prefix, int i) {
    return std::string(prefix).append(std::to_string(i));
}

vt::EngineOptions Headless() {
    vt::EngineOptions options;
    options.headless = true;
    return options;
}

// 1,000 tweens moving 1,000 objects, one frame of tween updates per iteration.
void BM_ThousandTweensPerFrame(benchmark::State& state) {
    vt::Engine engine(Headless());
    for (int i = 0; i < 1000; ++i) {
        vt::GameObject* o = engine.world().createObject(Named("T", i));
        // One pass lasts 1,000 s, or 60,000 updates of 1/60 s, so a tween is in mid-motion for
        // nearly all of the run.
        vt::Tween::LocalMove(o->transform(), {static_cast<float>(i), 5, 0}, 1000)
            .SetEase(vt::Ease::InOutSine)
            .SetLoops(-1);
    }
    engine.step(1.0 / 60); // the tweens' clocks start with this frame
    for (auto _ : state)
        vt::Tween::UpdateAll(1.0f / 60, 1.0f / 60);
    // Read after the loop, so a tween that had ended during the run would show as a count below
    // 1,000.
    state.counters["tweens"] = vt::Tween::ActiveCount();
}
BENCHMARK(BM_ThousandTweensPerFrame)->Unit(benchmark::kMicrosecond);

// A pointer hit-tested against 500 controls: one that misses them all, one that hits the lowest.
void BM_HitTestFiveHundredControls(benchmark::State& state) {
    vt::Engine engine(Headless());
    vt::GameObject* canvas = engine.world().createObject("Canvas");
    canvas->AddComponent<vt::RectTransform>();
    canvas->AddComponent<vt::Canvas>()->referenceResolution = {1280, 720};
    for (int i = 0; i < 500; ++i) {
        vt::GameObject* o = engine.world().createObject(Named("B", i), canvas);
        auto* rt = o->AddComponent<vt::RectTransform>();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        // 25 columns 50 apart and 20 rows 34 apart. Control 27 sits at (100, 34) and the last,
        // 499, at (1200, 646). At 40 by 30 they do not overlap, so a point lies in one control at
        // most.
        rt->setAnchoredPosition({static_cast<float>(i % 25) * 50.0f, static_cast<float>(i / 25) * 34.0f});
        rt->setSizeDelta({40, 30});
        o->AddComponent<vt::Image>();
        o->AddComponent<vt::Button>();
    }
    engine.step(1.0 / 60);
    // The controls end at (1240, 676), so (1270, 715) is on the canvas but beyond them all. (5, 5)
    // lies inside control 0, the first one created.
    const glm::vec2 point = state.range(0) == 0 ? glm::vec2(1270, 715) : glm::vec2(5, 5);
    vt::GameObject* hit = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(hit = vt::UI::Raycast(point));
    state.SetLabel(state.range(0) == 0 ? "miss" : "hit the lowest");
}
BENCHMARK(BM_HitTestFiveHundredControls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 2,000 renderers against two cameras; with Arg(1) every renderer moves each frame.
void BM_VisibilityTwoThousandRenderers(benchmark::State& state) {
    vt::Engine engine(Headless());
    for (int c = 0; c < 2; ++c) {
        vt::GameObject* cam = engine.world().createObject(c == 0 ? "Main" : "Rear");
        cam->transform().setPosition({0, 2, 0});
        // Both cameras stand at the same point and look in opposite directions, so they see
        // different parts of the grid.
        cam->transform().setRotation(vt::EulerDegrees({0, c == 0 ? 0.0f : 180.0f, 0}));
        // The farthest renderer is about 283 away, within this distance, so it is the direction of
        // view and not the range that rules renderers out.
        cam->AddComponent<vt::Camera>()->farClipPlane = 300;
    }
    std::string error;
    vt::Asset<vt::Mesh> cube;
    cube.assign("Cube", error);
    std::vector<vt::GameObject*> objects;
    for (int i = 0; i < 2000; ++i) {
        vt::GameObject* o = engine.world().createObject(Named("R", i));
        // A grid of 50 by 40 around the cameras: number 0 is at (-200, -200) in x and z, number
        // 1999 at (192, 190).
        o->transform().setPosition(
            {static_cast<float>(i % 50) * 8 - 200, 0, static_cast<float>(i / 50) * 10 - 200});
        o->AddComponent<vt::MeshRenderer>()->setMesh(cube);
        objects.push_back(o);
    }
    // The first frame is run untimed, so the loop does not include the start-up of the new
    // components.
    engine.step(1.0 / 60);
    const bool moving = state.range(0) == 1;
    float shift = 0;
    for (auto _ : state) {
        if (moving) {
            // The shift goes 0.01, -0.01, 0.01 and so on. Each transform changes in each
            // iteration, yet the objects stay in place and the work does not drift over a long
            // run.
            shift = shift > 0 ? -0.01f : 0.01f;
            for (vt::GameObject* o : objects)
                o->transform().Translate({shift, 0, 0}, true);
        }
        vt::VisibilitySystem::Update();
    }
    state.SetLabel(moving ? "all moving (includes moving them)" : "static");
}
BENCHMARK(BM_VisibilityTwoThousandRenderers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
