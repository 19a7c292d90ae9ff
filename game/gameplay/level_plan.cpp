#include "game/gameplay/level_plan.h"

namespace vantorra {

std::optional<LevelSlot> LevelPlan::SlotFor(int mode, int level, int activeBusIndex) {
    int i = level - 1;
    switch (mode) {
    case kCity:
        return LevelSlot{i, i, i, -1, 120};
    case kHighway:
        return LevelSlot{i, i, i, -1, 110};
    case kRace:
        return LevelSlot{level + 9, level + 9, -1, i, activeBusIndex != 0 ? 115.0f : 113.0f};
    case kOffRoad:
        return LevelSlot{i, i, i, -1, 150};
    default:
        return std::nullopt;
    }
}

float LevelPlan::LevelTimeFor(int cityLevel, float sceneValue) {
    switch (cityLevel) {
    case 9:
        return 380;
    case 14:
        return 480;
    case 15:
        return 240;
    case 16:
        return 300;
    case 20:
        return 75;
    default:
        return sceneValue;
    }
}

bool LevelPlan::HasTimeUp(int cityLevel) {
    return cityLevel == 9 || cityLevel == 14 || cityLevel == 15 || cityLevel == 16 || cityLevel == 20;
}

std::string LevelPlan::EventPrefix(int mode) {
    switch (mode) {
    case kCity:
        return "CityLevel";
    case kHighway:
        return "HighwayLevel";
    case kRace:
        return "MultiplayerLevel";
    case kOffRoad:
        return "OffRoadLevel";
    default:
        return {};
    }
}

} // namespace vantorra
