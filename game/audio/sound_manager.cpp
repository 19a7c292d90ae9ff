#include "game/audio/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/ui.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/gameplay/media_adapters.h"

namespace vantorra {

void SoundManager::Fields(vt::FieldVisitor& f) {
    f("RadioPanel", RadioPanel);
    f("Bg_Sounds", Bg_Sounds);
    f("SoundEffects", SoundEffects);
}

namespace {

void SetVolumes(const std::vector<vt::Ref<vt::AudioSource>>& sources, float volume) {
    for (const auto& source : sources)
        if (source) source->volume = volume;
}

} // namespace

void SoundManager::bgMusicSlider(float value) {
    SetVolumes(Bg_Sounds, value);
    if (!SaveData::Instance) return;
    SaveData::Instance->GameVolume = value;
    EG_SaveLoad::SaveProgress();
}

void SoundManager::SFXSlider(float value) {
    SetVolumes(SoundEffects, value);
    media::SetListenerVolume(value);
    if (!SaveData::Instance) return;
    SaveData::Instance->GameSounds = value;
    EG_SaveLoad::SaveProgress();
}

VT_REGISTER_COMPONENT(SoundManager, [](vt::Operations<SoundManager>& ops) {
    ops("RouteStart_SFX", &SoundManager::RouteStart_SFX);
    ops("Pickup_SFX", &SoundManager::Pickup_SFX);
    ops("Afterpick_SFX", &SoundManager::Afterpick_SFX);
    ops("Drop_SFX", &SoundManager::Drop_SFX);
    ops("Refreshment_SFX", &SoundManager::Refreshment_SFX);
    ops("Weather_SFX", &SoundManager::Weather_SFX);
    ops("GiftPickSFX", &SoundManager::GiftPickSFX);
    ops("DoorOpen_SFX", &SoundManager::DoorOpen_SFX);
    ops("DoorClose_SFX", &SoundManager::DoorClose_SFX);
    ops("bgMusicSlider", [](SoundManager& s) { s.bgMusicSlider(vt::UI::CurrentCall().value); });
    ops("SFXSlider", [](SoundManager& s) { s.SFXSlider(vt::UI::CurrentCall().value); });
    ops("_SetupRadio", [](SoundManager& s) { s._SetupRadio(vt::UI::CurrentCall().argumentInt()); });
})

} // namespace vantorra
