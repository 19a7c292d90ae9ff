/*
 * Names the fields of both picture components and keeps the fill amount in range.
 */
#include "engine/ui/image.h"

#include "engine/ui/raw_image.h"

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(Image)
VT_REGISTER_COMPONENT(RawImage)

void Image::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("sprite", sprite);
    f("imageType", type);
    f("fillMethod", fillMethod);
    f("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise);
    f("fillAmount", fillAmount_);
    f("preserveAspect", preserveAspect);
}

float Image::fillAmount() const {
    // Clamped on reading as well, since Fields hands out the raw member past the setter. NaN needs
    // its own test because std::clamp would return it.
    return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void RawImage::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("texture", texture);
    f("uvRect", uvRect);
}

} // namespace vt
