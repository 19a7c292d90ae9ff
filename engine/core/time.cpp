/*
 * Keeps the game clock in one shared state. BeginFrame turns a real frame length into scaled time
 * and a number of fixed steps; the caller brackets each step with BeginFixedStep and EndFixedStep,
 * between which deltaTime and time answer with the fixed values.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace vt {

Time::State& Time::state() {
    static State s;
    return s;
}

void Time::setTimeScale(float scale) {
    state().timeScale = std::max(0.0f, scale);
}

void Time::setFixedDeltaTime(float step) {
    state().fixedDeltaTime = std::max(0.0001f, step);
}

float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : static_cast<float>(s.deltaTime);
}

float Time::time() {
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble() {
    const State& s = state();
    return s.inFixedStep ? s.fixedTime : s.time;
}

int Time::BeginFrame(double unscaledSeconds) {
    State& s = state();
    s.unscaledDeltaTime = std::max(0.0, unscaledSeconds);
    s.unscaledTime += s.unscaledDeltaTime;
    // The cap applies after scaling: with the defaults, a 1 s stall advances game time by 0.333 s,
    // which gives 16 steps.
    s.deltaTime = std::min(s.unscaledDeltaTime * s.timeScale, static_cast<double>(s.maximumDeltaTime));
    s.time += s.deltaTime;
    ++s.frameCount;

    // Accumulate in double and allow a rounding margin, so 50 frames of 0.02 s give exactly 50 steps.
    s.fixedAccumulator += s.deltaTime;
    const double step = s.fixedDeltaTime;
    const double margin = step * 1e-6;
    int steps = 0;
    while (s.fixedAccumulator + margin >= step) {
        s.fixedAccumulator -= step;
        ++steps;
    }
    // The margin can take a step slightly early and leave a tiny negative remainder.
    if (s.fixedAccumulator < 0) s.fixedAccumulator = 0;
    return steps;
}

void Time::BeginFixedStep() {
    State& s = state();
    s.fixedTime += s.fixedDeltaTime;
    s.inFixedStep = true;
}

void Time::EndFixedStep() {
    state().inFixedStep = false;
}

} // namespace vt
