/*
 * Gives static access to the running user interface by object path. Presses, hit tests, layout and
 * drawing are forwarded to the current UISystem, with a NotFound, null or empty result when there
 * is none. SetValue() and Type() instead find the object through the current World and work on its
 * component. The last pressed control and the stack of running calls are kept here, apart from any
 * UISystem.
 */
#include "engine/ui/ui.h"

#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/value_control.h"

namespace vt {
namespace {

Ref<GameObject>& LastPressed() {
    static Ref<GameObject> pressed;
    return pressed;
}

std::vector<UICallContext>& CallStack() {
    static std::vector<UICallContext> stack;
    return stack;
}

PressResult NoSystem() {
    return {PressResult::Status::NotFound, "no user interface is running"};
}

// An inactive object gives null just like a missing one, so callers cannot tell the two apart.
GameObject* FindUsable(std::string_view path) {
    World* world = World::Current();
    GameObject* o = world ? world->findByPath(path) : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
}

} // namespace

PressResult UI::Press(std::string_view path) {
    UISystem* s = UISystem::Current();
    // The flags ask for pointer-down, pointer-up and click, in that order; PressDown() and
    // Release() each ask for one half without the click.
    return s ? s->press(path, true, true, true) : NoSystem();
}

PressResult UI::PressDown(std::string_view path) {
    UISystem* s = UISystem::Current();
    return s ? s->press(path, true, false, false) : NoSystem();
}

PressResult UI::Release(std::string_view path) {
    UISystem* s = UISystem::Current();
    return s ? s->press(path, false, true, false) : NoSystem();
}

PressResult UI::Tap(std::string_view path) {
    UISystem* s = UISystem::Current();
    return s ? s->tap(path) : NoSystem();
}

bool UI::SetValue(std::string_view path, float value) {
    GameObject* o = FindUsable(path);
    if (!o) return false;
    auto* control = o->GetComponent<ValueControl>();
    if (!control || !control->IsInteractable()) return false;
    // The value is in the control's own units, not a fraction: 15 on a slider from 10 to 30 is a
    // quarter of the way. True means that a usable control was found, not that its value changed.
    control->setValue(value);
    return true;
}

bool UI::Type(std::string_view path, std::string_view text) {
    GameObject* o = FindUsable(path);
    InputField* field = o ? o->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsInteractable()) return false;
    // Other fields give up the focus before this one takes it, and the pressed control is set
    // before the text so that calls fired by the edit can see it.
    UnfocusInputFieldsExcept(o);
    SetPressedControl(o);
    field->ActivateInputField();
    field->setText(std::string(text));
    field->DeactivateInputField();
    return true;
}

GameObject* UI::PressedControl() {
    return LastPressed().get();
}

std::string UI::PressedControlName() {
    GameObject* o = PressedControl();
    return o ? o->name() : std::string();
}

void UI::SetPressedControl(GameObject* control) {
    LastPressed() = control;
}

// The innermost call is on top, so one control firing another shows the inner call until it is
// popped. The reference points into the stack: read it before the next push or pop.
const UICallContext& UI::CurrentCall() {
    static const UICallContext none;
    return CallStack().empty() ? none : CallStack().back();
}

void UI::PushCall(const UICallContext& context) {
    CallStack().push_back(context);
}

void UI::PopCall() {
    if (!CallStack().empty()) CallStack().pop_back();
}

GameObject* UI::Raycast(glm::vec2 screen) {
    UISystem* s = UISystem::Current();
    return s ? s->raycast(screen) : nullptr;
}

bool UI::IsPointerOverUI(glm::vec2 screen) {
    return Raycast(screen) != nullptr;
}

const std::vector<PointerEventData>& UI::Pointers() {
    static const std::vector<PointerEventData> none;
    UISystem* s = UISystem::Current();
    return s ? s->pointers() : none;
}

void UI::UpdateLayout() {
    if (UISystem* s = UISystem::Current()) s->layoutNow();
}

const std::vector<UIDrawCommand>& UI::DrawList() {
    static const std::vector<UIDrawCommand> none;
    UISystem* s = UISystem::Current();
    return s ? s->drawList() : none;
}

} // namespace vt
