#pragma once

#include "engine/input/key_code.h"
#include "engine/io/json_fields.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// One input that drives an action: a key, a controller button or half of a controller axis, or a
// mouse button. Written in the table as "key:Space", "pad:A", "pad:LeftX-", "mouse:0".
struct InputBinding {
    enum class Device { Keyboard, Gamepad, Mouse };
    Device device = Device::Keyboard;
    KeyCode key = KeyCode::None;
    std::string control; // controller button or axis name
    float direction = 1; // +1 or -1: which half of an axis; 0 for a button or trigger
    int mouseButton = 0;

    static bool Parse(std::string_view text, InputBinding& out, std::string& error);
    std::string ToString() const;
    friend bool operator==(const InputBinding&, const InputBinding&) = default;
};

// The whole table of actions and their inputs, as data. The default lives in
// content/input/bindings.json; a remapped table is stored in the preference store under
// kPreferenceKey and wins over the default.
struct InputBindingTable {
    static constexpr const char* kPreferenceKey = "InputBindings";
    static constexpr const char* kDefaultFile = "input/bindings.json";

    struct Action {
        std::string name;
        std::vector<InputBinding> bindings;
    };
    struct Axis {
        std::string name;
        std::string negative, positive; // action names
    };
    std::vector<Action> actions;
    std::vector<Axis> axes;
    std::string tiltAxis;
    float tiltDegrees = 35;
    float deadZone = 0.2f;

    const Action* find(std::string_view action) const;
    Action* find(std::string_view action);

    // Faults (an unknown key, a malformed input) are appended to `errors` and skipped.
    static InputBindingTable FromJson(const Json& json, std::vector<std::string>& errors);
    Json ToJson() const;

    // The default table from the content folder (empty, with the fault logged, when unreadable).
    static InputBindingTable LoadDefault();
    // The stored table if there is a valid one, otherwise `defaults`.
    static InputBindingTable Load(const InputBindingTable& defaults);
    // Stores the table in the preference store.
    void Save() const;
};

} // namespace vt
