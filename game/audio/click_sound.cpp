/*
 * Plays the button click as a one-shot through a component kept for the run, scaled by the saved
 * effects volume.
 */
#include "game/audio/click_sound.h"

#include "engine/audio/audio_source.h"
#include "game/core/save_data.h"

namespace vantorra {

vt::SingleInstance<ClickSound> ClickSound::instance;

void ClickSound::Fields(vt::FieldVisitor& f) {
    f("clickSound", clickSound);
    f("audioSource", audioSource);
}

void ClickSound::Awake() {
    if (!instance.keepFirstForRun(*this)) return;
    // A source assigned in the scene wins; otherwise the one on the same object is used.
    if (!audioSource) audioSource = gameObject().GetComponent<vt::AudioSource>();
}

void ClickSound::Click() {
    if (!audioSource || !clickSound) return;
    // Read at each click, so a changed setting counts from the next one; without a record it is
    // full volume.
    float volume = SaveData::Instance ? SaveData::Instance->GameSounds : 1.0f;
    audioSource->PlayOneShot(clickSound, volume);
}

VT_REGISTER_COMPONENT(ClickSound, [](vt::Operations<ClickSound>& ops) { ops("Click", &ClickSound::Click); })

} // namespace vantorra
