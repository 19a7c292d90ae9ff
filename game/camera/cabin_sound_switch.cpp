/*
 * Once play has started, shows one of two sound groups and hides the other on each late update,
 * following the session's current camera.
 */
#include "game/camera/cabin_sound_switch.h"

#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

void CabinSoundSwitch::Fields(vt::FieldVisitor& f) {
    f("interiorSounds", interiorSounds);
    f("exteriorSounds", exteriorSounds);
}

void CabinSoundSwitch::LateUpdate() {
    const GameManager& session = Session();
    // Before the start both groups keep the state they already have.
    if (!session.StartGamePlay) return;
    const bool inCabin = Camera_Manager::IsDriverSeatView(session.currentCamera);
    SetShown(interiorSounds, inCabin);
    SetShown(exteriorSounds, !inCabin);
}

VT_REGISTER_COMPONENT(CabinSoundSwitch)

} // namespace vantorra
