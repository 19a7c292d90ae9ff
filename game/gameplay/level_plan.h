#pragma once

#include "game/core/mode.h"

#include <optional>
#include <string>

namespace vantorra {

// Where a level's entries sit in its scene's lists, and the bus top speed of its mode.
struct LevelSlot {
    int contentIndex = 0;       // GameLevels
    int startIndex = 0;         // _PlayerStartPosition
    int missionTextIndex = -1;  // _MissionTexts; -1: the mode shows none
    int opponentPathIndex = -1; // AIBusPaths; -1: the mode has no opponent
    float topSpeed = 0;
};

// A level's place in its scene, from the mode table.
class LevelPlan {
public:
    // The mode numbers under the names the gameplay controller compares its stored mode with.
    static constexpr int kCity = ModeNumber(Mode::City), kHighway = ModeNumber(Mode::Highway),
                         kRace = ModeNumber(Mode::Race), kOffRoad = ModeNumber(Mode::OffRoad);

    // None for a mode the mode table does not have.
    static std::optional<LevelSlot> SlotFor(int mode, int level, int activeBusIndex);
    // The mode's event prefix ("CityLevel", ...); "" for a mode the table does not have.
    static std::string EventPrefix(int mode);
    // The race opponent's maximum and top speed by the player's bus.
    static float OpponentSpeed(int activeBusIndex);
};

} // namespace vantorra
