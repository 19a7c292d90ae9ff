/*
 * Plays the bus's one-shot sounds on three routes. Horn and engine start share one source through
 * playOnHornSource, the explosion plays at a point in the world, and swithAudioSources spreads
 * clips over two sources. A missing clip or source makes a call do nothing.
 */
#include "game/audio/sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "game/core/save_data.h"

namespace vantorra {

vt::SingleInstance<SoundController> SoundController::instance;

void SoundController::Fields(vt::FieldVisitor& f) {
    f("hornAudioSource", hornAudioSource);
    f("horn", horn);
    f("startEnginSound", startEnginSound);
    f("ExplosionSound", ExplosionSound);
    f("main_", main_);
    f("audioSources", audioSources);
}

void SoundController::Awake() {
    instance.claim(*this);
}

void SoundController::OnDestroy() {
    instance.release(*this);
}

void SoundController::playOnHornSource(const vt::Asset<vt::AudioClip>& clip) {
    if (!hornAudioSource || !clip) return;
    // Set before each play, so a changed setting counts from the next sound; a saved 0.5 gives 0.7
    // * 0.5 = 0.35.
    hornAudioSource->volume = kHornShare * (SaveData::Instance ? SaveData::Instance->GameSounds : 1.0f);
    hornAudioSource->PlayOneShot(clip);
}

void SoundController::BusHorn() {
    playOnHornSource(horn);
}

void SoundController::StartEngineSound() {
    playOnHornSource(startEnginSound);
}

void SoundController::playExplosionSound() {
    if (!ExplosionSound || !main_) return;
    // Plays where main_ stands at this moment, at a fixed volume that does not follow the saved
    // effects volume.
    vt::AudioSource::PlayClipAtPoint(ExplosionSound, main_->transform().position(), kExplosionVolume);
}

void SoundController::swithAudioSources(const vt::Asset<vt::AudioClip>& clip) {
    if (!clip || audioSources.empty()) return;
    vt::AudioSource* first = audioSources[0].get();
    vt::AudioSource* second = audioSources.size() > 1 ? audioSources[1].get() : nullptr;
    // If both sources are busy the second takes the clip; with no second source the first takes it
    // even while playing.
    vt::AudioSource* target = first && first->isPlaying() && second ? second : first;
    if (target) target->PlayOneShot(clip);
}

VT_REGISTER_COMPONENT(SoundController, [](vt::Operations<SoundController>& ops) {
    ops("BusHorn", &SoundController::BusHorn);
    ops("StartEngineSound", &SoundController::StartEngineSound);
    ops("playExplosionSound", &SoundController::playExplosionSound);
})

} // namespace vantorra
