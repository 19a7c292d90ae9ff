/*
 * Registers canvases while they are enabled and works out how canvas units map to screen pixels.
 * Joining or leaving marks the layout as changed, and size() is the screen divided by
 * scaleFactor().
 */
#include "engine/ui/canvas.h"

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(Canvas)
VT_REGISTER_COMPONENT(CanvasGroup)
VT_REGISTER_COMPONENT(RectMask)

Canvas::~Canvas() {
    if (registration_.joined()) OnDisable();
}

void Canvas::Fields(FieldVisitor& f) {
    f("scaleMode", scaleMode);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
    RectTransform::MarkLayoutChanged();
    registration_.join(*this);
}

void Canvas::OnDisable() {
    RectTransform::MarkLayoutChanged();
    registration_.leave();
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return 1.0f;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A missing size gives 1, which keeps the logarithms and the divisions in size() defined.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    // Blending the logarithms makes doubling one side and halving the other cancel out. A
    // 3840x1080 screen against 1920x1080 gives 1 and 0; with match 0.5 the factor is 2^0.5, about
    // 1.41.
    float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so a nested one can still be a root.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void CanvasGroup::Fields(FieldVisitor& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
}

} // namespace vt
