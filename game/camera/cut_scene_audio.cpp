/*
 * Applies the saved game-sound volume once at start; without save data the listener volume stays
 * unchanged.
 */
#include "game/camera/cut_scene_audio.h"

#include "game/core/save_data.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

void CutSceneAudio::Start() {
    if (SaveData::Instance) media::SetListenerVolume(SaveData::Instance->GameSounds);
}

VT_REGISTER_COMPONENT(CutSceneAudio)

} // namespace vantorra
