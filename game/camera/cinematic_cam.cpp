/*
 * Exposes the explosion camera as a scene field, without switching it here.
 */
#include "game/camera/cinematic_cam.h"

namespace vantorra {

void CinematicCam::Fields(vt::FieldVisitor& f) {
    f("Explosioncam", Explosioncam);
}

VT_REGISTER_COMPONENT(CinematicCam)

} // namespace vantorra
