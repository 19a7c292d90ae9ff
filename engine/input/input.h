#pragma once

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

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // A named axis from -1 to 1; "Horizontal" and "Vertical" also follow the arrow keys and
    // A/D, W/S when the backend set no value. "Mouse X" and "Mouse Y" are the pointer delta.
    static float GetAxis(std::string_view name);
    static glm::vec3 acceleration() { return state().acceleration; }

    // Whether the pointer (or finger fingerId) is over a user-interface element this frame.
    static bool IsPointerOverUI(int fingerId = -1);

    static InputState& mutableState();
};

} // namespace vt
