#pragma once

#include <optional>
#include <string_view>

namespace vantorra {

// What lets a level's clock run, as the rules files name it.
enum class ClockKind {
    Confirm, // once the level description is confirmed
    Engine,  // from the moment the drive begins
    Bomb,    // while the time bomb is armed
    Fixed,   // held at one second: the time never runs out
    None,    // never
};

constexpr std::optional<ClockKind> ClockKindNamed(std::string_view name) {
    if (name == "confirm") return ClockKind::Confirm;
    if (name == "engine") return ClockKind::Engine;
    if (name == "bomb") return ClockKind::Bomb;
    if (name == "fixed") return ClockKind::Fixed;
    if (name == "none") return ClockKind::None;
    return std::nullopt;
}

} // namespace vantorra
