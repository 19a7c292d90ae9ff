#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace vt {

class RectTransform;

// A drawn user-interface element: an image, a picture from a texture or a text. With
// raycastTarget it catches the pointer; the control it belongs to is found on it or a parent.
class Graphic : public Component {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour as drawn: multiplied by the alpha of the canvas groups above it.
    Color drawnColor() const;
};

} // namespace vt
