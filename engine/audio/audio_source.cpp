/*
 * Keeps a clock for each playing voice and matches it with a voice on the backend. Play, Stop and
 * the one-shots change only the source's own state and queue backend ids in pendingStops_; Advance
 * then stops the queued ids, moves the clocks, and starts, pauses or adjusts backend voices. The
 * clock alone decides when a clip ends, so playback runs the same when the backend makes no sound.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(AudioSource)

namespace {
// Summed frame times can fall a hair short of the clip's length; this much still counts as the
// end.
constexpr double kEndTolerance = 1e-9;
constexpr int kNoVoice = -1; // the backend could not play this clip: do not ask again
} // namespace

AudioSource::~AudioSource() {
    // Covers a source destroyed while still enabled, which would otherwise leave its backend
    // voices running.
    if (registration_.joined()) OnDisable();
}

void AudioSource::Fields(FieldVisitor& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("mute", mute);
    f("ignoreListenerPause", ignoreListenerPause);
    f("ignoreListenerVolume", ignoreListenerVolume);
    f("unscaledTime", unscaledTime);
    f("spatialBlend", spatialBlend);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f("mixer", mixer);
    f("mixerGroup", mixerGroup);
}

void AudioSource::OnEnable() {
    registration_.join(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stop only queues the ids. Once out of the registry the source is no longer advanced, so the
    // queue is sent to the backend right here.
    Stop();
    if (AudioSystem* system = AudioSystem::Current()) {
        for (int v : pendingStops_)
            system->backend().stopVoice(v);
    }
    pendingStops_.clear();
    registration_.leave();
}

void AudioSource::stopVoice(Voice& v) {
    // 0 means not started and kNoVoice means refused; neither is an id the backend knows.
    // Resetting to 0 lets the next Play ask the backend afresh.
    if (v.backendVoice > 0) pendingStops_.push_back(v.backendVoice);
    v.backendVoice = 0;
    v.backendPaused = false;
    v.active = false;
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    stopVoice(main_);
    paused_ = false;
    if (!clip) return;
    // The voice shares ownership of its clip, so assigning another to the field does not disturb
    // what is playing.
    main_.clip = clip.shared();
    main_.position = 0;
    main_.delay = std::max(0.0f, delaySeconds);
    main_.volumeScale = 1;
    main_.looping = loop;
    main_.active = true;
    main_.startFrame = Time::frameCount();
}

void AudioSource::Stop() {
    stopVoice(main_);
    main_.position = 0;
    for (Voice& v : shots_)
        stopVoice(v);
    shots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
}
void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    // Unlike Play, a one-shot leaves a pause in force: it is started and halted in the same
    // Advance, and sounds after UnPause.
    Voice v;
    v.clip = shot.shared();
    v.volumeScale = std::max(0.0f, volumeScale);
    v.active = true;
    v.startFrame = Time::frameCount();
    shots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    // A voice still waiting out its delay is active and counts as playing.
    return main_.active || std::any_of(shots_.begin(), shots_.end(), [](const Voice& v) { return v.active; });
}

void AudioSource::setTime(float seconds) {
    double len = main_.clip ? main_.clip->lengthSeconds() : (clip ? clip->lengthSeconds() : 0);
    main_.position = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, len));
}

// The factors multiply: volume 0.5, a group gain of 0.1 and a listener volume of 0.5 give 0.025.
float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (mixer) v *= mixer->GroupGain(mixerGroup.empty() ? "Master" : mixerGroup);
    if (!ignoreListenerVolume) v *= AudioListener::volume();
    return v;
}

// Moves one voice's clock, then brings its backend voice in line. Returns false once the voice is
// over; a halted voice keeps its place and returns true.
bool AudioSource::advanceVoice(Voice& v, double seconds, AudioBackend& backend, float gain, bool halted) {
    if (!v.active) return false;
    if (!v.clip) {
        v.active = false;
        return false;
    }
    // A voice started this frame begins counting with the next one.
    if (!halted && v.startFrame != Time::frameCount()) {
        // A negative pitch counts as 0, so the clock stands still and does not run backwards.
        double step = seconds * std::max(0.0f, pitch);
        if (v.delay > 0) {
            v.delay -= step;
            // Time left over from the delay goes to the clip: a delay of 0.25 with a step of 0.4
            // starts it 0.15 seconds in.
            step = v.delay > 0 ? 0 : -v.delay;
            if (v.delay < 0) v.delay = 0;
        }
        v.position += step;
        const double len = v.clip->lengthSeconds();
        if (v.position >= len - kEndTolerance) {
            if (v.looping && len > 0) {
                // The overshoot is kept, so a 2 second loop at 2.3 goes on from 0.3. A position
                // just under the length survives fmod unchanged, hence the second test.
                v.position = std::fmod(v.position, len);
                if (v.position >= len - kEndTolerance) v.position = 0;
            } else {
                v.position = len;
                stopVoice(v);
                return false;
            }
        }
    }
    if (v.delay > 0) return true;
    if (v.backendVoice == 0) {
        v.backendVoice = backend.startVoice(*v.clip, v.position, v.looping, gain);
        // Remembering the refusal stops startVoice from being called again every frame, while the
        // clock runs on to the clip's end.
        if (v.backendVoice == 0) v.backendVoice = kNoVoice;
        v.backendPaused = false;
    } else if (v.backendVoice > 0) {
        backend.setGain(v.backendVoice, gain);
    }
    // The backend hears only of changes. A voice started above while halted is paused here, in the
    // same call.
    if (v.backendVoice > 0 && halted != v.backendPaused) {
        backend.setPaused(v.backendVoice, halted);
        v.backendPaused = halted;
    }
    return true;
}

void AudioSource::Advance(double gameSeconds, double realSeconds, AudioBackend& backend) {
    // Voices replaced or stopped since the last frame go first, before new ones are started.
    for (int voice : pendingStops_)
        backend.stopVoice(voice);
    pendingStops_.clear();
    const double seconds = unscaledTime ? realSeconds : gameSeconds;
    const bool halted = paused_ || (AudioListener::pause() && !ignoreListenerPause);
    const float gain = effectiveVolume();
    main_.looping = loop;
    advanceVoice(main_, seconds, backend, gain, halted);
    for (Voice& v : shots_)
        advanceVoice(v, seconds, backend, gain * v.volumeScale, halted);
    std::erase_if(shots_, [](const Voice& v) { return !v.active; });
    // Voices that reached their end just above have queued their ids; this stops them in the same
    // frame.
    for (int voice : pendingStops_)
        backend.stopVoice(voice);
    pendingStops_.clear();
}

void AudioSource::DropVoices(AudioBackend& previous) {
    // Queued ids belong to the old backend and must not reach the new one, where the same number
    // could name another voice.
    for (int voice : pendingStops_)
        previous.stopVoice(voice);
    pendingStops_.clear();
    auto drop = [&](Voice& v) {
        if (v.backendVoice > 0) previous.stopVoice(v.backendVoice);
        // Clearing kNoVoice too gives the new backend a chance at clips the old one refused.
        // Position and active stay, so the voice goes on.
        v.backendVoice = 0;
        v.backendPaused = false;
    };
    drop(main_);
    for (Voice& v : shots_)
        drop(v);
}

void AudioSource::PlayClipAtPoint(const Asset<AudioClip>& shot, const glm::vec3& position, float vol) {
    if (!shot) return;
    GameObject* object = GameObject::Create("One shot audio");
    if (!object) return;
    object->transform().setPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = shot;
    source->volume = vol;
    source->spatialBlend = 1;
    source->Play();
    // The margin lets the clock reach the end first: a 1.5 second clip keeps its object for 1.6
    // seconds.
    GameObject::Destroy(object, shot->length() + 0.1f);
}

} // namespace vt
