/*
 * Exposes the grading pass's lookup table and blend to field visitors.
 */
#include "engine/render/color_grading.h"

namespace vt {

VT_REGISTER_COMPONENT(ColorGrading)

void ColorGrading::Fields(FieldVisitor& f) {
    f("lookupTexture", lookupTexture);
    f("blend", blend);
}

} // namespace vt
