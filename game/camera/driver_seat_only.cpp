/*
 * Compares the session's current camera with the driver's-seat views on every late update and
 * shows or hides the listed objects to match.
 */
#include "game/camera/driver_seat_only.h"

#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

void DriverSeatOnly::Fields(vt::FieldVisitor& f) {
    f("objects", objects);
}

void DriverSeatOnly::LateUpdate() {
    const bool inCabin = Camera_Manager::IsDriverSeatView(Session().currentCamera);
    for (const auto& object : objects)
        SetShown(object, inCabin);
}

VT_REGISTER_COMPONENT(DriverSeatOnly)

} // namespace vantorra
