// The chase camera's update, as each frame runs it, while the autopilot drives a level headless.
#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/launch_request.h"
#include "game/autoplay/autoplay_run.h"
#include "game/camera/smooth_follow.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/mode_table.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

// Level 1 of a mode (1 city, 2 highway, 4 off-road), 8 s into the drive, then one chase-camera
// update per iteration: the follow, the terrain check and the blocking ray.
void BM_ChaseCameraUpdate(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    vt::LogCapture quiet;
    vt::bench::ScratchFolder data;
    // The save data and the game manager outlive a benchmark, so what an earlier one left is
    // dropped before this level starts.
    vantorra::SaveData::Instance.reset();
    vantorra::GameManager::Reset();
    {
        // The inner block ends the engine's life before the records it played with are reset
        // below.
        vt::EngineOptions options;
        options.dataDir = data.path();
        options.headless = true;
        vt::Engine engine(options);
        std::string error;
        vt::LaunchRequest::Current() = {mode, 1};
        const vantorra::ModeInfo* info = vantorra::ModeTable::Find(mode);
        // The order matters: info is tested before its scene is read, and the level is prepared
        // before the scene that plays it is loaded.
        if (!info || !vt::PrepareLevelLaunch(mode, 1, error) || !engine.scenes().loadNow(info->scene)) {
            state.SkipWithError(("the level does not start: " + error).c_str());
            return;
        }
        std::ostringstream timeline;
        vantorra::AutoplayDrive drive({mode, 1, 30, 600}, timeline, false);
        // 240 frames of 1/30 s make the 8 s. The autopilot gets its turn after each frame, so its
        // input acts from the next one on.
        for (int i = 0; i < 8 * 30; ++i) {
            engine.step(1.0 / 30.0);
            drive.afterFrame();
        }
        vantorra::GameManagerU* controller = vantorra::GameManagerU::instance.get();
        auto* follow = controller && controller->MainCamera
                           ? controller->MainCamera->GetComponent<vantorra::SmoothFollow>()
                           : nullptr;
        // Without a target there is nothing to follow, and the timing would not stand for a real
        // frame.
        if (!follow || !follow->target) {
            state.SkipWithError("no chase camera following the bus");
            return;
        }
        // No engine step runs in here, so physics and autopilot stay out of the measurement and
        // the bus stays where the drive left it.
        for (auto _ : state) {
            follow->LateUpdate();
            benchmark::DoNotOptimize(follow->transform().position());
        }
    }
    vantorra::SaveData::Instance.reset();
    vantorra::GameManager::Reset();
}
BENCHMARK(BM_ChaseCameraUpdate)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
