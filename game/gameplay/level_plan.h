#pragma once

#include <optional>
#include <string>

namespace vantorra {

// Where a level's entries sit in its scene's lists, and the bus top speed of its mode.
struct LevelSlot {
    int contentIndex = 0;       // GameLevels
    int startIndex = 0;         // _PlayerStartPosition
    int missionTextIndex = -1;  // _MissionTexts; -1: the mode shows none
    int opponentPathIndex = -1; // AIBusPaths; race only
    float topSpeed = 0;
};

// The levels of the four modes: 1 city, 2 highway, 3 race, 4 off-road. The race levels follow the
// ten highway levels in their shared scene.
class LevelPlan {
public:
    static constexpr int kCity = 1, kHighway = 2, kRace = 3, kOffRoad = 4;

    // None for a mode outside 1 to 4.
    static std::optional<LevelSlot> SlotFor(int mode, int level, int activeBusIndex);
    // The level time of a city level number: the table's value, else the scene's.
    static float LevelTimeFor(int cityLevel, float sceneValue);
    // City levels with a time-up rule.
    static bool HasTimeUp(int cityLevel);
    // "CityLevel", "HighwayLevel", "MultiplayerLevel", "OffRoadLevel"; "" for another mode.
    static std::string EventPrefix(int mode);
    // The race opponent's maximum and top speed by the player's bus.
    static float OpponentSpeed(int activeBusIndex) { return activeBusIndex != 0 ? 115.0f : 106.0f; }
};

} // namespace vantorra
