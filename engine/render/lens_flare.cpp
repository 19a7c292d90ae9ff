/*
 * Keeps the list of live flares in step with the component's state and decides, from the
 * brightness and the night lights, whether one shows.
 */
#include "engine/render/lens_flare.h"

#include "engine/render/render_settings.h"

namespace vt {

VT_REGISTER_COMPONENT(LensFlare)

LensFlare::~LensFlare() {
    // Leaves here as well as in OnDisable(), so the list keeps no pointer to a destroyed flare.
    registration_.leave();
}

void LensFlare::Fields(FieldVisitor& f) {
    f("color", color);
    f("size", size);
    f("brightness", brightness);
    f("fadeDistance", fadeDistance);
    f("onlyAtNight", onlyAtNight);
}

void LensFlare::OnEnable() {
    registration_.join(*this);
}

void LensFlare::OnDisable() {
    registration_.leave();
}

bool LensFlare::shownNow() const {
    return brightness > 0 && (!onlyAtNight || RenderSettings::windowLights() > 0);
}

} // namespace vt
