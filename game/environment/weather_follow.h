#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"

namespace vt {
class AudioSource;
class GameObject;
} // namespace vt

namespace vantorra {

// What the scene's weather components share: the bus they follow, its windscreen weather, the
// falling weather's emission and the looping weather sound.
namespace weather {

// The player's bus, or null before the gameplay controller has made it.
vt::GameObject* PlayerBus();
// The bus rig's windscreen flakes (snowy) or drops.
vt::GameObject* Windscreen(vt::GameObject* bus, bool snowy);
// Switches the emission of every particle system in the object and its children.
void SetEmission(vt::GameObject* weather, bool on);
// Puts the weather 15 m over the bus (shifted by the session's rainPosition along z); no bus: it stays.
void FollowBus(vt::GameObject* weather, const vt::GameObject* bus);
// The weather sound's volume: the effects volume, silent once the level is finished.
float SoundVolume();
// Enables the source and loops the clip on it.
void StartSound(vt::AudioSource* source, const vt::Asset<vt::AudioClip>& clip);

} // namespace weather
} // namespace vantorra
