#pragma once

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_call.h"

#include <string>

namespace vt {

// A one-line text entry. Pressing it starts editing; typed text is appended, Backspace removes the
// last character, Return or a press elsewhere ends editing. Its text is shown in textComponent,
// the placeholder while it is empty.
class InputField : public Selectable {
    VT_COMPONENT(InputField)
public:
    void Fields(FieldVisitor& f) override;
    void CheckNames(NameCheck& check) const override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    const std::string& text() const { return text_; }
    // Fires onValueChanged when it changes; keeps to characterLimit (0: no limit) in characters.
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return editing_; }
    void ActivateInputField();
    void DeactivateInputField();

    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UIEvent onValueChanged;
    UIEvent onEndEdit;

    void OnPointerClick(const PointerEventData&) override;

private:
    void refresh();
    std::string limited(std::string text) const;
    std::string text_;
    bool editing_ = false;
};

// Ends editing of every input field except the one on `keep` (a press elsewhere).
void UnfocusInputFieldsExcept(const GameObject* keep);
// True while some input field takes the typed text, so key navigation stands aside.
bool AnyInputFieldEditing();

} // namespace vt
