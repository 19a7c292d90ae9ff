/*
 * Runs the onClick calls for a pointer click or a direct Press(); both go through OnPointerClick,
 * so a button that is not interactable fires nothing either way.
 */
#include "engine/ui/button.h"

#include "engine/content/name_check.h"
#include "engine/ui/ui.h"

namespace vt {

VT_REGISTER_COMPONENT(Button)

void Button::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("onClick", onClick.calls);
}

void Button::CheckNames(NameCheck& check) const {
    check.calls("onClick", onClick.calls);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    UI::SetPressedControl(&gameObject());
    onClick.Invoke({&gameObject(), {}, 0, {}});
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    OnPointerClick({});
    return true;
}

} // namespace vt
