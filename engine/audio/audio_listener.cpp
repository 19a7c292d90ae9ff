/*
 * Holds the one process-wide volume and pause flag that audio sources read as they advance.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(AudioListener)

AudioListener::State& AudioListener::state() {
    static State s;
    return s;
}

void AudioListener::setVolume(float v) {
    // std::clamp would let NaN through, so it is turned into silence first.
    state().volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

} // namespace vt
