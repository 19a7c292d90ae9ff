/*
 * Shows one of two hint objects according to the current input device. Each Update checks again
 * but calls SetShown only where the visible state differs, and OnEnable runs the same check at
 * once.
 */
#include "game/gameplay/device_hint.h"

#include "game/core/scene_helpers.h"
#include "game/gameplay/device_in_use.h"

namespace vantorra {

VT_REGISTER_COMPONENT(DeviceHint)

void DeviceHint::Fields(vt::FieldVisitor& f) {
    f("keys", keys);
    f("pad", pad);
}

void DeviceHint::OnEnable() {
    Update();
}

void DeviceHint::Update() {
    const bool gamepad = DeviceInUse::Current() == Device::Gamepad;
    if (IsShowing(pad) != gamepad) SetShown(pad, gamepad);
    if (IsShowing(keys) == gamepad) SetShown(keys, !gamepad);
}

} // namespace vantorra
