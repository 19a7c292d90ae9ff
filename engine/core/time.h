#pragma once

#include <cstdint>

namespace vt {

// The game clock. Scaled ("game") time stops at time scale 0; unscaled ("real") time runs on.
// Headless runs advance it by a simulated frame time, the window by the measured one.
// Inside a physics step, deltaTime() and time() report the fixed step and the fixed-step time.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.333f;

    static float timeScale() { return state().timeScale; }
    static void setTimeScale(float scale);

    static float deltaTime();
    static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static void setFixedDeltaTime(float step);
    static float maximumDeltaTime() { return state().maximumDeltaTime; }
    static float time();
    static double timeAsDouble();
    static float fixedTime() { return static_cast<float>(state().fixedTime); }
    static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }
    static double realtimeAsDouble() { return state().unscaledTime; }
    static std::int64_t frameCount() { return state().frameCount; }
    static bool inFixedTimeStep() { return state().inFixedStep; }

    // Driven by the frame loop.
    struct State {
        float timeScale = 1.0f;
        float fixedDeltaTime = kDefaultFixedDeltaTime;
        float maximumDeltaTime = kDefaultMaximumDeltaTime;
        double deltaTime = 0;
        double unscaledDeltaTime = 0;
        double time = 0;
        double fixedTime = 0;
        double unscaledTime = 0;
        double fixedAccumulator = 0;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
    static void Reset() { state() = State{}; }

    // Starts a frame of the given real length; returns how many physics steps it takes.
    static int BeginFrame(double unscaledSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
};

} // namespace vt
