/*
 * Sets the sky material's exposure to 0.3 when enabled and to a fixed 1, not a remembered value,
 * when disabled.
 */
#include "game/environment/day_night_switch.h"

namespace vantorra {

void DayNightSwitch::Fields(vt::FieldVisitor& f) {
    f("Sky", Sky);
}

void DayNightSwitch::OnEnable() {
    if (Sky) Sky->SetFloat("_Exposure", 0.3f);
}

void DayNightSwitch::OnDisable() {
    if (Sky) Sky->SetFloat("_Exposure", 1);
}

VT_REGISTER_COMPONENT(DayNightSwitch)

} // namespace vantorra
