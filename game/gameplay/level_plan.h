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
    // None for a mode the mode table does not have.
    static std::optional<LevelSlot> SlotFor(int mode, int level, int activeBusIndex);
};

} // namespace vantorra
