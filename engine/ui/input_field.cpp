/*
 * Runs text entry for a field, with a file-wide list of the fields being edited. A click puts the
 * field on that list, and from then on Update builds the new text each frame and passes a changed
 * one to setText, which limits it, shows it and fires onValueChanged. Return, Escape, disabling or
 * a call from UnfocusInputFieldsExcept takes the field off the list again and fires onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/content/name_check.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

#include <algorithm>

namespace vt {

VT_REGISTER_COMPONENT(InputField)

namespace {

std::vector<InputField*>& Editing() {
    static std::vector<InputField*> editing;
    return editing;
}

// Counts characters by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts as one.
std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Removes bytes up to and including the lead byte, so no half character stays behind.
void PopUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

} // namespace

void InputField::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("text", text_);
    f("characterLimit", characterLimit);
    f("textComponent", textComponent);
    f("placeholder", placeholder);
    f("onValueChanged", onValueChanged.calls);
    f("onEndEdit", onEndEdit.calls);
}

void InputField::CheckNames(NameCheck& check) const {
    check.calls("onValueChanged", onValueChanged.calls);
    check.calls("onEndEdit", onEndEdit.calls);
}

void InputField::Start() {
    refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (editing_) DeactivateInputField();
}

std::string InputField::limited(std::string text) const {
    if (characterLimit <= 0) return text;
    while (Utf8Length(text) > static_cast<std::size_t>(characterLimit))
        PopUtf8(text);
    return text;
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = limited(std::move(text));
    refresh();
}

void InputField::setText(std::string text) {
    text = limited(std::move(text));
    // Compared after limiting, so typing into a full field fires no event.
    if (text == text_) return;
    text_ = std::move(text);
    refresh();
    onValueChanged.Invoke({&gameObject(), {}, 0, text_});
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->setText(text_);
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (editing_ || !IsInteractable()) return;
    editing_ = true;
    Editing().push_back(this);
}

void InputField::DeactivateInputField() {
    if (!editing_) return;
    // Cleared before the event, so a handler that calls this again returns at once.
    editing_ = false;
    std::erase(Editing(), this);
    onEndEdit.Invoke({&gameObject(), {}, 0, text_});
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    UI::SetPressedControl(&gameObject());
    ActivateInputField();
}

void InputField::Update() {
    if (!editing_) return;
    const InputState& in = Input::state();
    std::string next = text_;
    next += in.textInput;
    // Backspace acts after the typed text, so with both in one frame it removes the last typed
    // character.
    if (in.keysPressed.test(static_cast<std::size_t>(KeyCode::Backspace))) PopUtf8(next);
    if (next != text_) setText(next);
    // The Enter that opened the field through key navigation is consumed, so it does not close it.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

bool AnyInputFieldEditing() {
    return !Editing().empty();
}

void UnfocusInputFieldsExcept(const GameObject* keep) {
    // A copy, because DeactivateInputField erases from the list during the loop.
    auto editing = Editing();
    for (InputField* f : editing)
        if (&f->gameObject() != keep) f->DeactivateInputField();
}

} // namespace vt
