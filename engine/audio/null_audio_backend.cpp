/*
 * Keeps a list of voices in place of making sound, so what was started, at which gain and whether
 * paused can be looked up. Each start takes the next id, and calls with an id not in the list
 * change nothing.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace vt {

int NullAudioBackend::startVoice(AudioClip& clip, double position, bool loop, float gain) {
    ++started_;
    voices_.push_back({nextId_, clip.name(), position, loop, gain, false});
    return nextId_++;
}

void NullAudioBackend::setGain(int voice, float gain) {
    for (Voice& v : voices_)
        if (v.id == voice) v.gain = gain;
}

void NullAudioBackend::setPaused(int voice, bool paused) {
    for (Voice& v : voices_)
        if (v.id == voice) v.paused = paused;
}

void NullAudioBackend::stopVoice(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

// The pointer leads into the voice list and holds only until a voice is next started or stopped.
const NullAudioBackend::Voice* NullAudioBackend::find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

} // namespace vt
