#include "game/gameplay/level_plan.h"

#include "game/gameplay/mode_table.h"

namespace vantorra {

std::optional<LevelSlot> LevelPlan::SlotFor(int mode, int level, int activeBusIndex) {
    const ModeInfo* info = ModeTable::Find(mode);
    if (!info) return std::nullopt;
    const int index = info->ListIndex(level);
    LevelSlot slot;
    slot.contentIndex = index;
    slot.startIndex = index;
    slot.missionTextIndex = info->missionTexts ? index : -1;
    slot.opponentPathIndex = info->opponentSpeed > 0 ? level - 1 : -1;
    slot.topSpeed = info->TopSpeedFor(activeBusIndex);
    return slot;
}

std::string LevelPlan::EventPrefix(int mode) {
    return ModeTable::EventPrefix(mode);
}

float LevelPlan::OpponentSpeed(int activeBusIndex) {
    return ModeTable::Get(Mode::Race).OpponentSpeedFor(activeBusIndex);
}

} // namespace vantorra
