/*
 * Turns pointer events into presses and releases of the pedal beside it; the base class handles
 * each event first, because isPressed then tells whether the press was accepted.
 */
#include "game/gameplay/bus_pedal.h"

#include "engine/vehicle/on_screen_pedal.h"

namespace vantorra {

void BusPedal::OnPointerDown(const vt::PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (auto* pedal = GetComponent<vt::OnScreenPedal>(); pedal && isPressed()) pedal->Press();
}

void BusPedal::OnPointerUp(const vt::PointerEventData& e) {
    Selectable::OnPointerUp(e);
    // Releases without testing isPressed, so a control disabled while held still lets the pedal
    // go.
    if (auto* pedal = GetComponent<vt::OnScreenPedal>()) pedal->Release();
}

VT_REGISTER_COMPONENT(BusPedal)

} // namespace vantorra
