#pragma once

#include "engine/ui/graphic.h"

#include <string>

namespace vt {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// A sprite (by name) tinted by a colour. A filled image shows only fillAmount (0..1) of itself,
// cut horizontally, vertically or as a sector of a circle.
class Image : public Graphic {
    VT_COMPONENT(Image)
public:
    void Fields(FieldVisitor& f) override;

    std::string sprite; // empty: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const;
    // Clamped to 0..1.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

} // namespace vt
