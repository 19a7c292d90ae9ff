#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace vt {

class AudioBackend;

// Plays clips on its object. Its position advances with game time (times pitch) and halts while
// the listener is paused; a clip that does not loop stops at its end. One-shots play on top of the
// main clip, each to its own end; isPlaying() holds while any of them plays.
//   { "type": "AudioSource", "clip": "door_open", "volume": 0.8, "loop": false, "playOnAwake": false,
//     "mixer": "Sounds", "mixerGroup": "Effects" }
class AudioSource : public Component {
    VT_COMPONENT(AudioSource)
public:
    ~AudioSource() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Asset<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    bool unscaledTime = false; // advance in real time instead of game time
    float spatialBlend = 0;    // 0: flat, 1: fully positioned
    float minDistance = 1;
    float maxDistance = 500;
    Asset<AudioMixer> mixer;
    std::string mixerGroup;

    void Play();
    void PlayDelayed(float delaySeconds);
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const Asset<AudioClip>& shot, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1) {
        PlayOneShot(Asset<AudioClip>(shot), volumeScale);
    }

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return static_cast<float>(main_.position); }
    double timeAsDouble() const { return main_.position; }
    void setTime(float seconds);
    int oneShotCount() const { return static_cast<int>(shots_.size()); }

    // The volume it is heard at: volume, mixer group, listener volume and mute together.
    float effectiveVolume() const;

    // Plays a clip once at a point from a temporary object that removes itself afterwards.
    static void PlayClipAtPoint(const Asset<AudioClip>& clip, const glm::vec3& position, float volume = 1);

    // Called by the audio system each frame.
    void Advance(double gameSeconds, double realSeconds, AudioBackend& backend);
    // Stops its voices on the old backend (the output changed); they start again on the new one
    // at the next frame.
    void DropVoices(AudioBackend& previous);
    // The enabled instances.
    using Instances = InstanceRegistry<AudioSource>;
    static const std::vector<AudioSource*>& All() { return Instances::All(); }

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        double delay = 0;
        float volumeScale = 1;
        bool looping = false;
        bool active = false;
        std::int64_t startFrame = -1;
        int backendVoice = 0;
        bool backendPaused = false;
    };
    bool advanceVoice(Voice& v, double seconds, AudioBackend& backend, float gain, bool halted);
    void stopVoice(Voice& v);

    Voice main_;
    std::vector<Voice> shots_;
    bool paused_ = false;
    std::vector<int> pendingStops_;
    Instances registration_;
};

} // namespace vt
