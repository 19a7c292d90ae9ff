#pragma once

#include "engine/core/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <vector>

namespace vt {

class Graphic;
class Texture;

// Everything needed to draw one user-interface element, in screen pixels (origin bottom-left),
// in drawing order (back to front). The window backend draws these without knowing the components.
struct UIDrawCommand {
    enum class Kind { Image, RawImage, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    // Corners of the element: bottom-left, top-left, top-right, bottom-right (scaled and turned).
    std::array<glm::vec2, 4> corners{};
    Rect screenRect;      // the box around the corners
    float pixelScale = 1; // screen pixels per unit of the element (for font sizes and outlines)
    Color color;          // tint, with the alpha of the canvas groups above
    bool clipped = false;
    Rect clipRect; // screen pixels, when clipped
    int canvasOrder = 0;

    // Image
    std::string sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // RawImage
    const Texture* texture = nullptr;
    glm::vec4 uvRect{0, 0, 1, 1};

    // Text: runs with font sizes in element units (multiply by pixelScale for pixels).
    std::vector<TextRun> runs;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;
    float lineSpacing = 1;

    // An Outline component on the element.
    bool outline = false;
    Color outlineColor;
    glm::vec2 outlineDistance{0.0f};
};

} // namespace vt
