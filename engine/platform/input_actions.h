#pragma once

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/platform/input_bindings.h"

#include <map>
#include <string>
#include <string_view>

namespace vt {

// The player's controls by meaning ("Throttle", "Horn", "Pause"), resolved each frame from the
// binding table against this frame's input, in the window and in headless runs alike. Actions also
// drive the table's named axes ("Horizontal", "Vertical") and the emulated tilt, unless something
// else (a test, a touch control) set those this frame.
class InputActions {
public:
    // 0 to 1: how far the action is pressed (analogue for sticks and triggers).
    static float Value(std::string_view action);
    static bool Held(std::string_view action) { return Value(action) >= 0.5f; }
    // Went down / up this frame.
    static bool Pressed(std::string_view action);
    static bool Released(std::string_view action);
    // Whether a game controller is connected.
    static bool GamepadPresent();

    static const InputBindingTable& Table();
    // Replaces the table (a remapping screen); `store` keeps it in the preference store.
    static void SetTable(InputBindingTable table, bool store);
    // Reads the table again: the stored one if any, else the default.
    static void Reload();

    // Evaluates the actions for the frame and updates the axes and tilt in `state`.
    static void Update(InputState& state);
    static void Reset();
};

// Runs InputActions::Update after the input state is built and before the user interface.
class InputActionSystem : public EngineSystem {
public:
    explicit InputActionSystem(Engine&);
    void input() override;
};

} // namespace vt
