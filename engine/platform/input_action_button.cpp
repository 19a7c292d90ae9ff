#include "engine/platform/input_action_button.h"

#include "engine/content/name_check.h"
#include "engine/core/time.h"
#include "engine/platform/input_actions.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui.h"

namespace vt {

VT_REGISTER_COMPONENT(InputActionButton)

void InputActionButton::Fields(FieldVisitor& f) {
    f("action", action);
    f("hold", hold);
}

void InputActionButton::CheckNames(NameCheck& check) const {
    const InputBindingTable& table = InputActions::Table();
    // Without a table every action is unknown; its loading reported why.
    if (!action.empty() && !table.actions.empty() && !table.find(action))
        check.fault(NameCheck::Field("action"), "no input action '" + action + "'");
    for (const auto& c : gameObject().components())
        if (dynamic_cast<const PointerHandler*>(c.get())) return;
    check.fault(NameCheck::Field("action"),
                "'" + gameObject().path() + "' has no control for the action to press");
}

void InputActionButton::OnEnable() {
    shownFrame_ = Time::frameCount();
}

void InputActionButton::Update() {
    if (action.empty()) return;
    if (!hold) {
        // Shown this frame, after the input was read: the press was made before the control was
        // there, and another control (often the one that showed this) has taken it.
        if (InputActions::Pressed(action) && shownFrame_ != Time::frameCount())
            UI::Press(gameObject().path());
        return;
    }
    if (InputActions::Held(action) && !down_)
        down_ = static_cast<bool>(UI::PressDown(gameObject().path()));
    else if (!InputActions::Held(action) && down_) {
        UI::Release(gameObject().path());
        down_ = false;
    }
}

void InputActionButton::OnDisable() {
    if (down_) UI::Release(gameObject().path());
    down_ = false;
}

} // namespace vt
