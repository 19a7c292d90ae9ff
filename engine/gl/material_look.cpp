/*
 * Derives the drawing flags of a material from words in its shader name, its colour and its window
 * setting.
 */
#include "engine/gl/material_look.h"

#include "engine/render/material.h"

#include <string>

namespace vt::gl {
namespace {

bool Contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

} // namespace

MaterialLook MaterialLook::Of(const Material* material, bool translucentPart) {
    MaterialLook look;
    if (!material) {
        look.blended = translucentPart;
        return look;
    }
    const std::string& shader = material->shader();
    look.lit = !Contains(shader, "Unlit") && !Contains(shader, "Sky") && !Contains(shader, "Emissive");
    look.cutout = Contains(shader, "Cutout");
    look.windows = material->GetFloat("_Windows") > 0;
    // Cutout wins over blending: a shader named "Transparent/Cutout" is not blended, even at alpha
    // 0.5. Alpha from 0.99 up counts as opaque.
    look.blended = !look.cutout && (translucentPart || Contains(shader, "Transparent") ||
                                    Contains(shader, "Fade") || material->color().a < 0.99f);
    return look;
}

} // namespace vt::gl
