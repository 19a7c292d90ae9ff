#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace vt {

// Fires onClick when pressed and released over itself (or when pressed by path).
//   { "type": "Button", "onClick": [ { "target": "/GameManager", "operation": "OnClickOK" } ] }
class Button : public Selectable {
    VT_COMPONENT(Button)
public:
    void Fields(FieldVisitor& f) override;
    void CheckNames(NameCheck& check) const override;
    void OnPointerClick(const PointerEventData&) override;
    // Fires as a press would, if the button takes presses; returns whether it fired.
    bool Press();

    UIEvent onClick;
};

} // namespace vt
