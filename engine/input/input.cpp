#include "engine/input/input.h"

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

bool Input::GetKey(KeyCode key) {
    return state().keysHeld.test(static_cast<std::size_t>(key));
}
bool Input::GetKeyDown(KeyCode key) {
    return state().keysPressed.test(static_cast<std::size_t>(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return state().keysReleased.test(static_cast<std::size_t>(key));
}
bool Input::anyKeyDown() {
    const auto& s = state();
    return s.keysPressed.any() || s.buttonPressed[0] || s.buttonPressed[1] || s.buttonPressed[2];
}

float Input::GetAxis(std::string_view name) {
    const auto& s = state();
    if (auto it = s.axes.find(name); it != s.axes.end()) return std::clamp(it->second, -1.0f, 1.0f);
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
