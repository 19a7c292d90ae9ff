#pragma once

namespace vantorra {

// The input device the player used last, which decides what the display shows: the touch
// controls for the pointer, key names for the keyboard, button names for a gamepad.
enum class Device { Pointer, Keyboard, Gamepad };

class DeviceInUse {
public:
    // The device of the player's last input; the pointer until anything was used. The pointer
    // counts once it presses (a click, a touch), not when it merely moves.
    static Device Current();
    // Forgets the device seen (a fresh run, a test).
    static void Reset();
};

} // namespace vantorra
