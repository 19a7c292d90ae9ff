/*
 * Resolves named actions into values and press and release flags once per frame, then feeds them
 * into the input state's axes and tilt. InputActionSystem calls Update, which evaluates the
 * bindings of each action in the table, stores the results and derives the axes from them; the
 * query methods only read those results. All of it shares one static Actions object, whose tables
 * are loaded on first need. The object also remembers which axis and tilt values were written
 * here, so that values set by others are left alone.
 */
#include "engine/platform/input_actions.h"

#include "engine/input/gamepad_names.h"
#include "engine/input/input.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

struct ActionState {
    float value = 0;
    bool pressed = false, released = false;
};

struct Actions {
    InputBindingTable table;
    InputBindingTable fallback; // the default table, for actions whose devices are all absent
    bool loaded = false;
    // The transparent comparator lets the query methods look up a string_view without building a
    // string.
    std::map<std::string, ActionState, std::less<>> states;
    std::map<std::string, float, std::less<>> writtenAxes; // axis values this system set last frame
    bool wroteTilt = false;
    glm::vec3 writtenTilt{0.0f};
    bool gamepad = false;
};

Actions& TheActions() {
    static Actions actions;
    return actions;
}

void EnsureLoaded() {
    Actions& a = TheActions();
    if (a.loaded) return;
    // The default comes first because Load returns it when no valid stored table exists.
    a.fallback = InputBindingTable::LoadDefault();
    a.table = InputBindingTable::Load(a.fallback);
    a.loaded = true;
}

float AxisOf(const InputState& s, const std::string& control) {
    auto it = s.axes.find(gamepad::AxisName(control));
    return it == s.axes.end() ? 0.0f : it->second;
}

// Stick and trigger travel beyond the dead zone, rescaled to 0..1.
float BeyondDeadZone(float v, float deadZone) {
    if (v <= deadZone) return 0.0f;
    // With a dead zone of 0.2, a travel of 0.6 gives 0.4 / 0.8 = 0.5. FromJson caps the dead zone
    // at 0.95, which keeps the divisor above zero for a parsed table.
    return std::min(1.0f, (v - deadZone) / (1.0f - deadZone));
}

float BindingValue(const InputBinding& b, const InputState& s, float deadZone) {
    switch (b.device) {
    case InputBinding::Device::Keyboard:
        return Input::GetKey(b.key) ? 1.0f : 0.0f;
    case InputBinding::Device::Mouse:
        return s.buttonHeld[static_cast<std::size_t>(std::clamp(b.mouseButton, 0, 2))] ? 1.0f : 0.0f;
    case InputBinding::Device::Gamepad: {
        const std::string name = gamepad::AxisName(b.control);
        if (Input::IsConsumed(name)) return 0.0f;
        float v = AxisOf(s, b.control);
        // Turns the wanted half of the axis positive; the other half becomes negative and ends as
        // 0 in BeyondDeadZone. Buttons and triggers have direction 0 and keep their value.
        if (b.direction != 0) v *= b.direction;
        return BeyondDeadZone(v, deadZone);
    }
    }
    return 0;
}

// Whether the input went down at some moment since the last frame, even if it is up again now.
bool BindingWentDown(const InputBinding& b, const InputState& s, float deadZone) {
    switch (b.device) {
    case InputBinding::Device::Keyboard:
        return Input::GetKeyDown(b.key);
    case InputBinding::Device::Mouse:
        return s.buttonPressed[static_cast<std::size_t>(std::clamp(b.mouseButton, 0, 2))];
    case InputBinding::Device::Gamepad: {
        const std::string name = gamepad::AxisName(b.control);
        auto it = s.axisTravel.find(name);
        if (it == s.axisTravel.end() || Input::IsConsumed(name)) return false;
        const InputState::AxisTravel& t = it->second;
        // For the negative half the lowest point is the peak once its sign is flipped. A start of
        // 0 and a low of -0.9 with a dead zone of 0.2 give 0 and 0.875, which crosses the 0.5
        // threshold that also decides whether an action is held.
        const float start = b.direction < 0 ? -t.start : t.start;
        const float peak = b.direction < 0 ? -t.low : t.high;
        return BeyondDeadZone(start, deadZone) < 0.5f && BeyondDeadZone(peak, deadZone) >= 0.5f;
    }
    }
    return false;
}

bool DevicePresent(InputBinding::Device device, bool gamepad) {
    return device != InputBinding::Device::Gamepad || gamepad;
}

bool ActionWentDown(const InputBindingTable::Action& action, const InputState& s, const Actions& a) {
    // An action without any inputs counts as reachable, so one left unbound does not pick up the
    // default keys.
    bool reachable = action.bindings.empty();
    for (const InputBinding& b : action.bindings) {
        if (!DevicePresent(b.device, a.gamepad)) continue;
        reachable = true;
        if (BindingWentDown(b, s, a.table.deadZone)) return true;
    }
    if (reachable) return false;
    if (const auto* fallback = a.fallback.find(action.name))
        for (const InputBinding& b : fallback->bindings)
            if (b.device == InputBinding::Device::Keyboard && BindingWentDown(b, s, 0)) return true;
    return false;
}

float ActionValue(const InputBindingTable::Action& action, const InputState& s, const Actions& a) {
    bool reachable = action.bindings.empty();
    float value = 0;
    for (const InputBinding& b : action.bindings) {
        if (!DevicePresent(b.device, a.gamepad)) continue;
        reachable = true;
        // The strongest input wins; values are not added up, so two half-pressed inputs still give
        // a half.
        value = std::max(value, BindingValue(b, s, a.table.deadZone));
    }
    if (reachable) return value;
    // Every input of this action is on a missing device: the default keys stand in.
    if (const auto* fallback = a.fallback.find(action.name))
        for (const InputBinding& b : fallback->bindings)
            if (b.device == InputBinding::Device::Keyboard) value = std::max(value, BindingValue(b, s, 0));
    return value;
}

// An axis or the tilt belongs to this system only while nobody else changed it since it was set.
void WriteAxis(InputState& s, Actions& a, const std::string& name, float value) {
    auto it = s.axes.find(name);
    auto written = a.writtenAxes.find(name);
    // An exact comparison works here because the stored number is a copy of the one written, with
    // no arithmetic in between.
    const bool ours = written != a.writtenAxes.end() && it != s.axes.end() && it->second == written->second;
    if (it != s.axes.end() && !ours) return;
    if (value != 0) {
        s.axes[name] = value;
        a.writtenAxes[name] = value;
    } else if (ours) {
        // Back at zero, the entry is removed rather than set to 0, which leaves the axis free for
        // others to set.
        s.axes.erase(it);
        a.writtenAxes.erase(written);
    }
}

void WriteTilt(InputState& s, Actions& a, float value) {
    const bool ours = a.wroteTilt && s.acceleration == a.writtenTilt;
    // Somebody else changed the tilt since it was written, so the claim on it is dropped.
    if (a.wroteTilt && !ours) a.wroteTilt = false;
    if (value != 0) {
        if (!ours && s.acceleration != glm::vec3(0, -1, 0)) return; // a real or scripted tilt
        // Turns the resting vector (0, -1, 0) about z and keeps its length of 1. With 35 degrees
        // and a value of 1 the result is about (0.57, -0.82, 0).
        const float angle = glm::radians(a.table.tiltDegrees) * value;
        s.acceleration = {std::sin(angle), -std::cos(angle), 0.0f};
        a.writtenTilt = s.acceleration;
        a.wroteTilt = true;
    } else if (ours) {
        s.acceleration = {0, -1, 0};
        a.wroteTilt = false;
    }
}

} // namespace

float InputActions::Value(std::string_view action) {
    const auto& states = TheActions().states;
    auto it = states.find(action);
    return it == states.end() ? 0.0f : it->second.value;
}

bool InputActions::Pressed(std::string_view action) {
    const auto& states = TheActions().states;
    auto it = states.find(action);
    return it != states.end() && it->second.pressed;
}

bool InputActions::Released(std::string_view action) {
    const auto& states = TheActions().states;
    auto it = states.find(action);
    return it != states.end() && it->second.released;
}

bool InputActions::GamepadPresent() {
    return TheActions().gamepad;
}

const InputBindingTable& InputActions::Table() {
    EnsureLoaded();
    return TheActions().table;
}

void InputActions::SetTable(InputBindingTable table, bool store) {
    // Loading first matters: otherwise the first later use would load the tables and overwrite the
    // one set here.
    EnsureLoaded();
    // Must come before the move below, which empties the table.
    if (store) table.Save();
    TheActions().table = std::move(table);
}

void InputActions::Reload() {
    // Only the tables are read again; action states and the record of written axes and tilt stay,
    // unlike in Reset.
    TheActions().loaded = false;
    EnsureLoaded();
}

void InputActions::Reset() {
    TheActions() = Actions{};
}

void InputActions::Update(InputState& s) {
    EnsureLoaded();
    Actions& a = TheActions();
    // Set before the actions are evaluated, because it decides which bindings count and when the
    // default keys stand in.
    a.gamepad = AxisOf(s, "Connected") >= 0.5f;
    s.gamepadDeadZone = a.table.deadZone;
    for (const auto& action : a.table.actions) {
        ActionState& st = a.states[action.name];
        const bool wasHeld = st.value >= 0.5f;
        st.value = ActionValue(action, s, a);
        const bool held = st.value >= 0.5f;
        // A press and release between two frames is pressed and released in this one.
        st.pressed = !wasHeld && (held || ActionWentDown(action, s, a));
        // After a tap between two frames the value is already 0, so held is false while pressed is
        // true, and both flags are set together.
        st.released = !held && (wasHeld || st.pressed);
    }
    for (const auto& axis : a.table.axes) {
        // Needs the states filled by the loop above. Opposite actions held fully cancel to 0, and
        // an unknown action name counts as 0.
        const float value = std::clamp(Value(axis.positive) - Value(axis.negative), -1.0f, 1.0f);
        WriteAxis(s, a, axis.name, value);
        if (axis.name == a.table.tiltAxis) WriteTilt(s, a, value);
    }
}

InputActionSystem::InputActionSystem(Engine&) {
    // Each engine reads the table from its own preference store and content.
    InputActions::Reset();
}

void InputActionSystem::input() {
    InputActions::Update(Input::mutableState());
}

VT_REGISTER_SYSTEM(InputActionSystem)

} // namespace vt
