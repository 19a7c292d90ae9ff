#pragma once

#include <string>

namespace vt {

// Gamepad state reaches the engine as named input axes, so that bindings, tests and scripts treat
// a pad like any other input: sticks from -1 to 1 (up and right positive), triggers and buttons
// from 0 to 1, and "Gamepad Connected" at 1 while a pad is present.
namespace gamepad {
inline constexpr const char* kPrefix = "Gamepad ";
inline constexpr const char* kConnected = "Gamepad Connected";
inline std::string AxisName(const std::string& control) {
    return kPrefix + control;
}
} // namespace gamepad

} // namespace vt
