/*
 * Gives a field visitor the light's settings by name.
 */
#include "engine/render/light.h"

namespace vt {

VT_REGISTER_COMPONENT(Light)

void Light::Fields(FieldVisitor& f) {
    // "lightType", because "type" already names the component in a description.
    f("lightType", type);
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("spotAngle", spotAngle);
    f("shadows", shadows);
    f("cullingMask", cullingMask);
}

} // namespace vt
