#pragma once

#include "engine/input/key_code.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vt {

// The kind of device the player used last: the mouse or a finger, the keyboard, or a game controller.
enum class InputDevice { Pointer = 0, Keyboard = 1, Gamepad = 2 };

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};      // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // movement since the last frame
    int tapCount = 1;
};

// Everything the player did up to this frame, in one platform-neutral record. The input backend
// (SDL in the window, a script in headless runs) feeds events through InputFeed; the input
// system turns them into this state at the start of each frame.
struct InputState {
    static constexpr int kPointerButtons = 3; // 0 primary, 1 secondary, 2 middle

    std::vector<Touch> touches;

    glm::vec2 pointerPosition{0.0f};
    glm::vec2 pointerDelta{0.0f};
    glm::vec2 scrollDelta{0.0f}; // y: wheel notches, up positive
    std::array<bool, kPointerButtons> buttonHeld{};
    std::array<bool, kPointerButtons> buttonPressed{};  // went down this frame
    std::array<bool, kPointerButtons> buttonReleased{}; // went up this frame

    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysHeld;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysPressed;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysReleased;
    std::string textInput; // characters typed this frame, UTF-8

    std::map<std::string, float, std::less<>> axes; // "Horizontal", "Vertical", any named axis
    // The range each axis that changed this frame passed through, so that a controller button
    // pressed and released between two frames still shows as pressed.
    struct AxisTravel {
        float start = 0, low = 0, high = 0;
    };
    std::map<std::string, AxisTravel, std::less<>> axisTravel;

    // Keys and axes the user interface took (a focused panel working them): game reads see them
    // neither held nor pressed until they are let go.
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysConsumed;
    std::vector<std::string> axesConsumed;

    InputDevice lastDevice = InputDevice::Pointer;
    std::uint64_t deviceChanges = 0;           // how often lastDevice changed
    float gamepadDeadZone = 0.2f;              // stick travel that does not count as use of the controller
    glm::vec3 acceleration{0.0f, -1.0f, 0.0f}; // device tilt, in units of gravity

    // Set by the user interface after hit-testing.
    bool pointerOverUI = false;
    std::vector<int> touchesOverUI; // finger ids
};

} // namespace vt
