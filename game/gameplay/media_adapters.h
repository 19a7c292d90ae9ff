#pragma once

#include <string_view>

namespace vt {
class GameObject;
}

namespace vantorra::media {

// The few animation, audio and minimap calls the gameplay code makes, each tolerating a missing
// object or component.

void SetAnimatorBool(vt::GameObject* object, std::string_view name, bool value);
// False when the object has no animator or no such bool set.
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
