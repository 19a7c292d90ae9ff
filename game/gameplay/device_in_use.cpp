#include "game/gameplay/device_in_use.h"

#include "engine/core/time.h"
#include "engine/input/input.h"

#include <cstdint>

namespace vantorra {

namespace {

struct Observed {
    std::int64_t frame = -1;
    Device device = Device::Pointer;
};

Observed& Last() {
    static Observed last;
    return last;
}

bool PointerPressed(const vt::InputState& s) {
    if (!s.touches.empty()) return true;
    for (bool pressed : s.buttonPressed)
        if (pressed) return true;
    return false;
}

} // namespace

Device DeviceInUse::Current() {
    Observed& last = Last();
    const std::int64_t frame = vt::Time::frameCount();
    if (last.frame == frame) return last.device;
    last.frame = frame;
    const vt::InputState& s = vt::Input::state();
    switch (vt::Input::lastDevice()) {
    case vt::InputDevice::Keyboard:
        last.device = Device::Keyboard;
        break;
    case vt::InputDevice::Gamepad:
        last.device = Device::Gamepad;
        break;
    case vt::InputDevice::Pointer:
        // A mouse nudged while driving with keys leaves the view clear; a click or a touch
        // brings the touch controls back.
        if (PointerPressed(s)) last.device = Device::Pointer;
        break;
    }
    return last.device;
}

void DeviceInUse::Reset() {
    Last() = Observed{};
}

} // namespace vantorra
