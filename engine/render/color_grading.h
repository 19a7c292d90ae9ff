#pragma once

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace vt {

// A colour-grading pass of the camera on the same object: a lookup table blended over the picture.
// Its enabled flag switches the pass; the window backend applies it.
class ColorGrading : public Component {
    VT_COMPONENT(ColorGrading)
public:
    void Fields(FieldVisitor& f) override;
    Asset<Texture> lookupTexture;
    float blend = 1;
};

} // namespace vt
