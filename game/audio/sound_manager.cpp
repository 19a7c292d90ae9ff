#include "game/audio/sound_manager.h"

#include "engine/ui/ui.h"

namespace vantorra {

void SoundManager::Fields(vt::FieldVisitor& f) {
    f("RadioPanel", RadioPanel);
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
    ops("_SetupRadio", [](SoundManager& s) { s._SetupRadio(vt::UI::CurrentCall().argumentInt()); });
})

} // namespace vantorra
