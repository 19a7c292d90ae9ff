#pragma once

#include <optional>

namespace vantorra {

// The game modes. The numbers are the ones the session record, the save file and the command line
// use; the facts about each mode live in the mode table (ModeTable).
enum class Mode { City = 1, Highway = 2, Race = 3, OffRoad = 4 };

constexpr int ModeNumber(Mode mode) {
    return static_cast<int>(mode);
}

// The mode a stored number names, or none.
constexpr std::optional<Mode> ModeOf(int number) {
    if (number < ModeNumber(Mode::City) || number > ModeNumber(Mode::OffRoad)) return std::nullopt;
    return static_cast<Mode>(number);
}

inline constexpr Mode kAllModes[] = {Mode::City, Mode::Highway, Mode::Race, Mode::OffRoad};

} // namespace vantorra
