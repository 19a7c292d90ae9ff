/*
 * Forwards gameplay requests to the animator, the audio listener and the minimap widget, checking
 * for missing objects and components first so that callers need not.
 */
#include "game/gameplay/media_adapters.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/render/minimap_widget.h"

namespace vantorra::media {

// A null object is ignored silently, but an object without an Animator is logged with its path,
// since that points to a scene set up differently from what the caller expects.
void SetAnimatorBool(vt::GameObject* object, std::string_view name, bool value) {
    if (!object) return;
    if (auto* animator = object->GetComponent<vt::Animator>())
        animator->SetBool(name, value);
    else
        vt::Log::Warning(object->path() + ": no Animator for the bool \"" + std::string(name) + "\"");
}

bool GetAnimatorBool(const vt::GameObject* object, std::string_view name) {
    auto* animator = object ? object->GetComponent<vt::Animator>() : nullptr;
    return animator && animator->GetBool(name);
}

void SetListenerVolume(float volume) {
    vt::AudioListener::setVolume(volume);
}
float ListenerVolume() {
    return vt::AudioListener::volume();
}
void SetListenerPaused(bool paused) {
    vt::AudioListener::setPause(paused);
}
bool ListenerPaused() {
    return vt::AudioListener::pause();
}

void SetMinimapFullScreen(vt::GameObject* canvas, bool fullScreen) {
    auto* widget = canvas ? canvas->GetComponentInChildren<vt::MinimapWidget>(true) : nullptr;
    // Calls the widget only on a real change, so asking repeatedly for the same size does not run
    // SetFullScreen again.
    if (widget && widget->isFullScreen() != fullScreen) widget->SetFullScreen(fullScreen);
}

void ResetListener() {
    vt::AudioListener::Reset();
}

} // namespace vantorra::media
