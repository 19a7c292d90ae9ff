#pragma once

#include <string_view>

namespace vt {
class GameObject;
}

namespace vantorra::media {

// The few animation and audio calls the gameplay code makes, in one place so that binding them to
// the engine's animator and audio listener touches only media_adapters.cpp. Until those exist the
// animator bools are kept on the object and the listener state is kept here.

void SetAnimatorBool(vt::GameObject* object, std::string_view name, bool value);
// False when the object has no such bool.
bool GetAnimatorBool(const vt::GameObject* object, std::string_view name);

void SetListenerVolume(float volume);
float ListenerVolume();
void SetListenerPaused(bool paused);
bool ListenerPaused();
// The minimap widget under a canvas: full screen or its small corner size.
void SetMinimapFullScreen(vt::GameObject* canvas, bool fullScreen);

// Back to volume 1, not paused (tests).
void ResetListener();

} // namespace vantorra::media
