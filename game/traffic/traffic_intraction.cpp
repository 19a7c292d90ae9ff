/*
 * Reacts to a collision with an object tagged "Player" by playing a particle effect and a sound.
 */
#include "game/traffic/traffic_intraction.h"

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "game/core/save_data.h"

namespace vantorra {

void Traffic_Intraction::Fields(vt::FieldVisitor& f) {
    f("AngryEmoji", AngryEmoji);
    f("audioSource", audioSource);
}

void Traffic_Intraction::OnCollisionEnter(const vt::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (vt::ParticleSystem* emoji = AngryEmoji.get()) emoji->Play();
    // Each reaction is optional: a missing effect or source skips only its own step, and without
    // save data the volume stays as it was.
    if (vt::AudioSource* source = audioSource.get(); source && SaveData::Instance)
        source->volume = SaveData::Instance->GameVolume;
    if (auto* horn = GetComponent<vt::AudioSource>()) horn->Play();
}

VT_REGISTER_COMPONENT(Traffic_Intraction)

} // namespace vantorra
