#pragma once

#include <optional>
#include <string_view>

namespace vantorra {

// What lets a level's clock run, as the rules files name it.
enum class LevelClock {
    Confirm, // once the level description is confirmed
    Engine,  // from the moment the drive begins
    Bomb,    // while the time bomb is armed
    Fixed,   // held at one second: the time never runs out
    None,    // never
};

constexpr std::optional<LevelClock> LevelClockNamed(std::string_view name) {
    if (name == "confirm") return LevelClock::Confirm;
    if (name == "engine") return LevelClock::Engine;
    if (name == "bomb") return LevelClock::Bomb;
    if (name == "fixed") return LevelClock::Fixed;
    if (name == "none") return LevelClock::None;
    return std::nullopt;
}

} // namespace vantorra
