#pragma once

#include "engine/core/component.h"

namespace vt {

// Where the game hears from (on a camera), plus the global volume and pause of everything heard.
// While paused, sources stop advancing and fall silent, except those that ignore the pause.
class AudioListener : public Component {
    VT_COMPONENT(AudioListener)
public:
    static float volume() { return state().volume; }
    // Clamped to 0..1.
    static void setVolume(float v);
    static bool pause() { return state().paused; }
    static void setPause(bool paused) { state().paused = paused; }

    struct State {
        float volume = 1;
        bool paused = false;
    };
    static State& state();
    static void Reset() { state() = State{}; }
};

} // namespace vt
