/*
 * Owns the output backend and the sound probes, and advances the live sources once per render.
 * Construction makes the system current and clears the process-wide audio state; destruction gives
 * the place back to the system that was current before.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace vt {

VT_REGISTER_SYSTEM(AudioSystem)

namespace {
AudioSystem* currentSystem = nullptr;
}

AudioSystem::AudioSystem(Engine&) : backend_(std::make_unique<NullAudioBackend>()), previous_(currentSystem) {
    currentSystem = this;
    // These are statics and outlive any one system, so without the reset a new engine would
    // inherit the last one's volume, pause, clips and mixers.
    AudioListener::Reset();
    AudioClip::ClearLibrary();
    AudioMixer::ClearLibrary();
    probes_ = std::make_unique<AudioProbePrefetch>(Resources::PathOf("sounds"));
}

AudioSystem::~AudioSystem() {
    probes_.reset();
    backend_->close();
    currentSystem = previous_;
}

AudioSystem* AudioSystem::Current() {
    return currentSystem;
}

NullAudioBackend* AudioSystem::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

bool AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return false;
    // The new backend is opened before the old one is touched, so a failure leaves the current
    // output running.
    if (!backend->open()) {
        Log::Warning(std::string("audio: the ") + backend->name() + " output cannot open; staying silent");
        return false;
    }
    // Voices are dropped while the old backend is still open and can stop them.
    for (AudioSource* s : AudioSource::All())
        s->DropVoices(*backend_);
    backend_->close();
    backend_ = std::move(backend);
    return true;
}

void AudioSystem::render() {
    const double game = Time::state().deltaTime, real = Time::state().unscaledDeltaTime;
    AudioSource::Instances::ForEachLive([&](AudioSource& s) { s.Advance(game, real, *backend_); });
}

} // namespace vt
