#pragma once

#include "engine/ui/selectable.h"

namespace vantorra {

// The touch control of an on-screen pedal: a finger on it presses the vt::OnScreenPedal on the
// same object, lifting it releases it, and while the control is not interactable it takes no
// press.
class BusPedal : public vt::Selectable {
    VT_COMPONENT(BusPedal)
public:
    void OnPointerDown(const vt::PointerEventData& e) override;
    void OnPointerUp(const vt::PointerEventData& e) override;
};

} // namespace vantorra
