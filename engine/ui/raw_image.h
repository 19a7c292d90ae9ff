#pragma once

#include "engine/core/asset.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

#include <glm/vec4.hpp>

namespace vt {

// Shows a texture, typically a camera's render texture (the minimap, the rear view).
class RawImage : public Graphic {
    VT_COMPONENT(RawImage)
public:
    void Fields(FieldVisitor& f) override;
    Asset<Texture> texture;
    glm::vec4 uvRect{0, 0, 1, 1}; // x, y, width, height in texture coordinates
};

} // namespace vt
