#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <vector>

namespace vt {
class AudioSource;
}

namespace vantorra {

// The bus's one-shots: horn, engine start and the explosion.
class SoundController : public vt::Component {
    VT_COMPONENT(SoundController)
public:
    static vt::SingleInstance<SoundController> instance;
    static constexpr float kHornShare = 0.7f;
    static constexpr float kExplosionVolume = 0.2f;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

    void BusHorn();
    void StartEngineSound();
    void playExplosionSound();
    // Plays clip on the first source, or on the second while the first is still playing.
    void swithAudioSources(const vt::Asset<vt::AudioClip>& clip);

    vt::Ref<vt::AudioSource> hornAudioSource;
    vt::Asset<vt::AudioClip> horn, startEnginSound, ExplosionSound;
    vt::Ref<vt::GameObject> main_;
    std::vector<vt::Ref<vt::AudioSource>> audioSources;

private:
    void playOnHornSource(const vt::Asset<vt::AudioClip>& clip);
};

} // namespace vantorra
