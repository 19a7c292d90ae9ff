#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <string>

namespace vt {

// Lets a key or controller input work an on-screen control: put it on the control's object.
// A press of the action clicks the control; with `hold`, the control is held down while the
// action is held (pedals, the hand brake) and shows its pressed look meanwhile. A press works only
// the controls that were on screen when it was made: the panel it opens (a pause menu whose resume
// button has the same action) does not take it as well.
//   { "type": "InputActionButton", "action": "Engine" }
class InputActionButton : public Component {
    VT_COMPONENT(InputActionButton)
public:
    void Fields(FieldVisitor& f) override;
    void CheckNames(NameCheck& check) const override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    std::string action;
    bool hold = false;

private:
    bool down_ = false;
    std::int64_t shownFrame_ = -1;
};

} // namespace vt
