#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace vt {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// A control the player can press. It takes no press while it is not interactable, while a canvas
// group above it is not interactable, or while it or an ancestor is inactive. Its target graphic
// is tinted by its state.
class Selectable : public Component, public PointerHandler {
public:
    void Fields(FieldVisitor& f) override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, enabled, active and not locked by a canvas group.
    bool IsInteractable() const;

    Ref<Graphic> targetGraphic;
    // False keeps the keys' focus off it, e.g. a list's scrollbar when the list follows the focus.
    bool navigable = true;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    SelectionState state() const;
    // The tint the target graphic gets in the current state.
    Color stateColor() const;
    bool isPressed() const { return pressed_; }

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    bool pressed_ = false;

private:
    bool interactable_ = true;
};

} // namespace vt
