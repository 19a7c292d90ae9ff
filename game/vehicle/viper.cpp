/*
 * Gives the wiper button and the blades the wipers' current state back after they are shown. Each
 * OnEnable starts a coroutine that waits, then sets the animator's "on" from WipersOn, which both
 * components ask.
 */
#include "game/vehicle/viper.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/core/save_data.h"
#include "game/gameplay/driving_controls.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

namespace {

bool WipersOn() {
    // Without a game manager the wipers count as off.
    return GameManagerU::instance && GameManagerU::instance->controls().wipersOn();
}

} // namespace

void Viper::OnEnable() {
    StartCoroutine(restore(), "restore");
}

vt::Task Viper::restore() {
    co_await vt::Wait(kDelay);
    // Checked after the wait, since the manager may come or go during it.
    if (GameManagerU::instance)
        media::SetAnimatorBool(GameManagerU::instance->viperBtn.get(), "on", WipersOn());
}

void ViperStatus::Fields(vt::FieldVisitor& f) {
    f("anim", anim);
    f("audioSource", audioSource);
}

void ViperStatus::OnEnable() {
    StartCoroutine(restore(), "restore");
}

vt::Task ViperStatus::restore() {
    co_await vt::Wait(kDelay);
    if (audioSource && SaveData::Instance) audioSource->volume = SaveData::Instance->GameSounds;
    media::SetAnimatorBool(&gameObject(), "on", WipersOn());
}

VT_REGISTER_COMPONENT(Viper)
VT_REGISTER_COMPONENT(ViperStatus)

} // namespace vantorra
