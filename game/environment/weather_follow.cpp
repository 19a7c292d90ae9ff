/*
 * Helpers without state of their own, used by the weather components. They look up the bus and its
 * camera rig, place the falling weather, switch its particles and run its sound. Missing objects
 * are accepted: lookups return null and the other calls do nothing, so callers can run before the
 * bus exists.
 */
#include "game/environment/weather_follow.h"

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra::weather {

vt::GameObject* PlayerBus() {
    return GameManagerU::instance ? GameManagerU::instance->setup().bus() : nullptr;
}

vt::GameObject* Windscreen(vt::GameObject* bus, bool snowy) {
    Camera_Manager* rig = bus ? bus->GetComponentInChildren<Camera_Manager>() : nullptr;
    if (!rig) return nullptr;
    return snowy ? rig->snowParticals.get() : rig->RainPartical_.get();
}

void SetEmission(vt::GameObject* weather, bool on) {
    if (!weather) return;
    for (vt::ParticleSystem* system : weather->GetComponentsInChildren<vt::ParticleSystem>(true))
        system->emission.enabled = on;
}

// Sets position only, not rotation. A bus at y 2, z 100 with a rainPosition of 5 puts the weather
// at y 17, z 105.
void FollowBus(vt::GameObject* weather, const vt::GameObject* bus) {
    if (!weather || !bus) return;
    glm::vec3 p = bus->transform().position();
    p.y += 15;
    p.z += Session().rainPosition;
    weather->transform().setPosition(p);
}

float SoundVolume() {
    // Callers poll this volume, so finishing the level mutes a loop that is already playing.
    if (Session().isLevelFinished) return 0;
    return SaveData::Instance ? SaveData::Instance->GameSounds : 1.0f;
}

void StartSound(vt::AudioSource* source, const vt::Asset<vt::AudioClip>& clip) {
    if (!source) return;
    source->setEnabled(true);
    source->playOnAwake = false;
    source->loop = true;
    // The clip and loop flag have to be set before Play, which starts whatever the source then
    // holds.
    source->clip = clip;
    source->Play();
}

} // namespace vantorra::weather
