#pragma once

#include "engine/core/signal.h"
#include "engine/input/input_state.h"

#include <string_view>

namespace vt {

// Read access to this frame's input for game code.
class Input {
public:
    static const InputState& state() { return mutableState(); }

    static int touchCount() { return static_cast<int>(state().touches.size()); }
    // Touch i of this frame (a default touch when out of range).
    static Touch GetTouch(int index);

    static glm::vec2 pointerPosition() { return state().pointerPosition; }
    static glm::vec2 pointerDelta() { return state().pointerDelta; }
    static glm::vec2 scrollDelta() { return state().scrollDelta; }
    // Button 0 primary, 1 secondary, 2 middle.
    static bool GetPointerButton(int button);
    static bool GetPointerButtonDown(int button);
    static bool GetPointerButtonUp(int button);

    // A press and release between two frames shows as down and up in the same frame, once.
    // Keys the user interface took this press read as not held.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // Controller buttons by name ("A", "B", "DPadUp", "Start"...); like keys, a press between two
    // frames shows as down this frame.
    static bool GetGamepadButton(std::string_view control);
    static bool GetGamepadButtonDown(std::string_view control);
    static bool GetGamepadButtonUp(std::string_view control);

    // The device the player used last, how often that changed (a cheap check each frame) and a
    // notification when it changes (sent in the input phase, once the frame's input is built).
    static InputDevice lastDevice() { return state().lastDevice; }
    static std::uint64_t lastDeviceChanges() { return state().deviceChanges; }
    static Signal<InputDevice>& lastDeviceChanged();

    // Takes a key or a controller axis for the user interface until it is let go: game reads
    // (the key, its actions, the axis) no longer see it.
    static void ConsumeKey(KeyCode key);
    static void ConsumeGamepad(std::string_view control);
    static bool IsConsumed(KeyCode key);
    static bool IsConsumed(std::string_view axis);

    // A named axis from -1 to 1; "Horizontal" and "Vertical" also follow the arrow keys and
    // A/D, W/S when the backend set no value. "Mouse X" and "Mouse Y" are the pointer delta.
    static float GetAxis(std::string_view name);
    static glm::vec3 acceleration() { return state().acceleration; }

    // Whether the pointer (or finger fingerId) is over a user-interface element this frame.
    static bool IsPointerOverUI(int fingerId = -1);

    static InputState& mutableState();
};

} // namespace vt
