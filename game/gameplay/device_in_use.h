#pragma once

namespace vantorra {

// The input device the player used last, which decides what the display shows: the touch
// controls for the pointer, key names for the keyboard, button names for a gamepad.
enum class Device { Pointer, Keyboard, Gamepad };

class DeviceInUse {
public:
    // The device of the player's last input; the pointer until anything was used.
    static Device Current();
};

} // namespace vantorra
