/*
 * Prepares the effect's sound once in Start and begins the countdown to its removal each time it
 * is enabled. Destruction is handed to the engine with a delay, while deactivation goes through a
 * coroutine that waits first.
 */
#include "game/environment/auto_disable.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/core/save_data.h"

namespace vantorra {

void AutoDisable::Fields(vt::FieldVisitor& f) {
    f("audioSource", audioSource);
    f("destroy", destroy);
    f("unscaleTime", unscaleTime);
    f("time_", time_);
}

void AutoDisable::Start() {
    if (!audioSource) return;
    // Read once, before the source is enabled below; a later change of the setting does not reach
    // it.
    if (SaveData::Instance) audioSource->volume = SaveData::Instance->GameSounds;
    audioSource->setEnabled(true);
}

void AutoDisable::OnEnable() {
    if (destroy)
        vt::GameObject::Destroy(&gameObject(), time_);
    else
        StartCoroutine(deactivateLater(), "deactivateLater");
}

vt::Task AutoDisable::deactivateLater() {
    if (unscaleTime)
        co_await vt::WaitReal(time_);
    else
        co_await vt::Wait(time_);
    gameObject().SetActive(false);
}

VT_REGISTER_COMPONENT(AutoDisable)

} // namespace vantorra
