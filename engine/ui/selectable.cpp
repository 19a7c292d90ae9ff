/*
 * Decides whether a control accepts a press and which tint matches its condition. The pressed flag
 * is set by a pointer-down only when IsInteractable() holds, and cleared by a pointer-up, by
 * disabling or by setInteractable(false). state() asks IsInteractable() afresh on each call, so a
 * canvas group that locks the control shows as Disabled even while pressed_ is still set.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace vt {

void Selectable::Fields(FieldVisitor& f) {
    f("interactable", interactable_);
    f("navigable", navigable);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("highlightedColor", highlightedColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
}

void Selectable::OnDisable() {
    pressed_ = false;
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // The group's own flag is tested before this break, so a group that ignores its parents
        // can still lock the control but shields it from groups further up.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::stateColor() const {
    switch (state()) {
    case SelectionState::Normal:
        return normalColor;
    case SelectionState::Highlighted:
        return highlightedColor;
    case SelectionState::Pressed:
        return pressedColor;
    case SelectionState::Disabled:
        return disabledColor;
    }
    return normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

} // namespace vt
