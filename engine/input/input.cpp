/*
 * Answers questions about the current frame's input from one shared InputState. Most calls here
 * only read it; ConsumeKey and ConsumeGamepad mark a key or pad control as taken, after which the
 * key, pad and axis queries act as if it were untouched. Pressed and released flags last one
 * frame, because InputFeed::BuildFrame clears and refills them in the state it is given.
 */
#include "engine/input/input.h"

#include "engine/input/gamepad_names.h"

#include <algorithm>

namespace vt {

InputState& Input::mutableState() {
    static InputState state;
    return state;
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetPointerButton(int button) {
    return button >= 0 && button < InputState::kPointerButtons &&
           state().buttonHeld[static_cast<std::size_t>(button)];
}

bool Input::GetPointerButtonDown(int button) {
    return button >= 0 && button < InputState::kPointerButtons &&
           state().buttonPressed[static_cast<std::size_t>(button)];
}

bool Input::GetPointerButtonUp(int button) {
    return button >= 0 && button < InputState::kPointerButtons &&
           state().buttonReleased[static_cast<std::size_t>(button)];
}

namespace {

// Callers check ValidKey first, since the bitset's test and set throw on a position outside the
// set.
std::size_t Bit(KeyCode key) {
    return static_cast<std::size_t>(key);
}

bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

// Pad controls are analog values, so a button or trigger counts as down from half travel: 0.5 is
// down, 0.49 is not.
constexpr float kButtonDown = 0.5f;

} // namespace

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && state().keysHeld.test(Bit(key)) && !IsConsumed(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && state().keysPressed.test(Bit(key)) && !IsConsumed(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && state().keysReleased.test(Bit(key)) && !IsConsumed(key);
}
// Taken keys are masked out before the test. The first three pointer buttons count too, while pad
// controls do not.
bool Input::anyKeyDown() {
    const auto& s = state();
    return (s.keysPressed & ~s.keysConsumed).any() || s.buttonPressed[0] || s.buttonPressed[1] ||
           s.buttonPressed[2];
}

bool Input::GetGamepadButton(std::string_view control) {
    return GetAxis(gamepad::AxisName(std::string(control))) >= kButtonDown;
}

// Compares where the axis began the frame with the highest value it reached, so a quick tap is not
// lost: 0 to 1 and back to 0 gives start 0 and high 1, which is down. A control with no axis event
// this frame has no travel entry and reads false.
bool Input::GetGamepadButtonDown(std::string_view control) {
    const std::string name = gamepad::AxisName(std::string(control));
    const auto& travel = state().axisTravel;
    auto it = travel.find(name);
    return it != travel.end() && !IsConsumed(name) && it->second.start < kButtonDown &&
           it->second.high >= kButtonDown;
}

bool Input::GetGamepadButtonUp(std::string_view control) {
    const std::string name = gamepad::AxisName(std::string(control));
    const auto& travel = state().axisTravel;
    auto it = travel.find(name);
    // The consumed test matters here: a taken axis reads 0 through GetAxis, which would otherwise
    // look like a release.
    if (it == travel.end() || IsConsumed(name) || GetGamepadButton(control)) return false;
    return it->second.start >= kButtonDown || it->second.high >= kButtonDown;
}

Signal<InputDevice>& Input::lastDeviceChanged() {
    static Signal<InputDevice> changed;
    return changed;
}

void Input::ConsumeKey(KeyCode key) {
    if (ValidKey(key)) mutableState().keysConsumed.set(Bit(key));
}

// Stores the full axis name, prefix included, which is also the form IsConsumed expects. The check
// keeps each name in the list once.
void Input::ConsumeGamepad(std::string_view control) {
    std::string name = gamepad::AxisName(std::string(control));
    if (!IsConsumed(name)) mutableState().axesConsumed.push_back(std::move(name));
}

bool Input::IsConsumed(KeyCode key) {
    return ValidKey(key) && state().keysConsumed.test(Bit(key));
}

bool Input::IsConsumed(std::string_view axis) {
    const auto& taken = state().axesConsumed;
    return std::find(taken.begin(), taken.end(), axis) != taken.end();
}

float Input::GetAxis(std::string_view name) {
    const auto& s = state();
    // A value set by the backend wins even when it is 0; the keyboard and mouse fallbacks below
    // apply only when the axis has no entry.
    if (auto it = s.axes.find(name); it != s.axes.end())
        return IsConsumed(name) ? 0.0f : std::clamp(it->second, -1.0f, 1.0f);
    // Goes through GetKey, so taken keys do not steer. Opposite keys cancel out: D and A together
    // give 1 - 1 = 0.
    auto held = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
    if (name == "Horizontal")
        return held(KeyCode::RightArrow, KeyCode::D) - held(KeyCode::LeftArrow, KeyCode::A);
    if (name == "Vertical") return held(KeyCode::UpArrow, KeyCode::W) - held(KeyCode::DownArrow, KeyCode::S);
    if (name == "Mouse X") return s.pointerDelta.x * 0.1f;
    if (name == "Mouse Y") return s.pointerDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scrollDelta.y * 0.1f;
    return 0;
}

bool Input::IsPointerOverUI(int fingerId) {
    const auto& s = state();
    if (fingerId < 0) return s.pointerOverUI;
    return std::find(s.touchesOverUI.begin(), s.touchesOverUI.end(), fingerId) != s.touchesOverUI.end();
}

} // namespace vt
