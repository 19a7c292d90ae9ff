/*
 * Counts an element's showing or hiding as a layout change and works out the colour it is drawn
 * in.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace vt {

void Graphic::Fields(FieldVisitor& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
}

void Graphic::OnEnable() {
    RectTransform::MarkLayoutChanged();
}
void Graphic::OnDisable() {
    RectTransform::MarkLayoutChanged();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::drawnColor() const {
    Color c = color;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        c.a *= g->alpha;
        // This group's own alpha has already counted: 0.5 here under a group of 0.2 gives 0.5, not
        // 0.1.
        if (g->ignoreParentGroups) break;
    }
    return c;
}

} // namespace vt
