#include "app/game_app.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/gl_api.h"
#include "engine/gl/gl_render_system.h"
#include "engine/io/preferences.h"
#include "engine/platform/window_backend.h"
#include "game/autoplay/autoplay_run.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/environment/quality_setting_script.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vt {
namespace {

// The process's peak resident memory (VmHWM), in megabytes.
double PeakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A 1280 x 720 window without vsync or sound, or the reason there is none.
bool OpenWindow(benchmark::State& state, WindowBackend& backend) {
    if (!DisplayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return false;
    }
    WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.vsync = false;
    settings.sound = false;
    std::string error;
    if (!backend.open(settings, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// The processor time of every thread of the process so far (the software rasteriser's too), in ms.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Times each benchmark iteration's frame, drawn and finished by the GPU. Besides the wall-clock
// times, all_cpu_ms is the processor time of all threads per frame: on a software rasteriser it
// measures the frame's cost without the waits a busy machine adds to the wall clock. The draw
// calls are averaged over the timed frames, since some passes do not run every frame.
template <class Frame> void TimeFrames(benchmark::State& state, const WindowBackend& backend, Frame frame) {
    std::vector<double> frames;
    double draws = 0, sceneDraws = 0;
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        draws += backend.renderer()->lastFrame().drawCalls;
        sceneDraws += backend.renderer()->lastFrame().sceneDrawCalls;
    }
    const double count = static_cast<double>(frames.size());
    state.counters["all_cpu_ms"] = (ProcessCpuMilliseconds() - cpuStart) / count;
    std::sort(frames.begin(), frames.end());
    const auto& stats = backend.renderer()->lastFrame();
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["draw_calls"] = draws / count;
    state.counters["scene_draws"] = sceneDraws / count;
    state.counters["triangles"] = stats.triangles;
    state.counters["instances"] = stats.instances;
    state.counters["gpu_MB"] = static_cast<double>(stats.gpuBytes) / (1024.0 * 1024.0);
}

// One frame of the city scene in a 1280 x 720 window, drawn and finished by the GPU (under Xvfb
// with Mesa's llvmpipe in CI). Counters: the median and 95th percentile frame times, the draw
// calls, triangles and mesh instances of a frame, and the peak memory of the process.
void BM_CityFrameInWindow(benchmark::State& state) {
    LogCapture quiet;
    WindowBackend backend;
    if (!OpenWindow(state, backend)) return;
    bench::ScratchFolder data;
    EngineOptions options;
    options.dataDir = data.path();
    options.headless = false;
    {
        Engine engine(options);
        std::string error;
        if (!backend.attach(engine, error) || !engine.scenes().loadNow(3)) {
            state.SkipWithError(("the city does not draw: " + error).c_str());
            return;
        }
        for (int i = 0; i < 20; ++i)
            engine.step(1.0 / 60.0); // shaders, uploads, text
        TimeFrames(state, backend, [&] { engine.step(1.0 / 60.0); });
    }
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_CityFrameInWindow)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// City level `level` as the autopilot drives it seen through the chase camera, 4 s into the drive
// when the bus is under way along the first street, with the quality level fixed as a player would
// in the settings (or left to the game). Level 1 is the clear noon, level 4 the rain.
void DriveAtQuality(benchmark::State& state, int level, std::optional<int> quality) {
    LogCapture quiet;
    WindowBackend backend;
    if (!OpenWindow(state, backend)) return;
    bench::ScratchFolder data;
    EngineOptions options;
    options.dataDir = data.path();
    options.headless = false;
    vantorra::SaveData::Instance.reset();
    vantorra::GameManager::Reset();
    {
        Engine engine(options);
        if (quality) Preferences::SetInt(vantorra::QualitySettingScript::kOverrideKey, *quality + 1);
        std::string error;
        if (!backend.attach(engine, error) || !PrepareLevelLaunch(1, level, error) ||
            !engine.scenes().loadNow(3)) {
            state.SkipWithError(("the city level does not start: " + error).c_str());
            return;
        }
        std::ostringstream timeline;
        vantorra::AutoplayDrive drive({1, level, 60, 600}, timeline, false);
        for (int i = 0; i < 4 * 60; ++i) {
            engine.step(1.0 / 60.0);
            drive.afterFrame();
        }
        TimeFrames(state, backend, [&] {
            engine.step(1.0 / 60.0);
            drive.afterFrame();
        });
    }
    if (quality) state.counters["quality"] = *quality;
    vantorra::SaveData::Instance.reset();
    vantorra::GameManager::Reset();
}

void BM_CityDriveFrameInWindow(benchmark::State& state) {
    DriveAtQuality(state, 1, std::nullopt);
}
BENCHMARK(BM_CityDriveFrameInWindow)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CityLevel1AtQuality(benchmark::State& state) {
    DriveAtQuality(state, 1, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CityLevel1AtQuality)
    ->DenseRange(0, 3)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Rain falling over the bus (city level 4) at the top quality level: the draw calls stay low because
// every particle system is drawn in one batch.
void BM_CityRainFrameInWindow(benchmark::State& state) {
    DriveAtQuality(state, 4, 3);
}
BENCHMARK(BM_CityRainFrameInWindow)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vt
