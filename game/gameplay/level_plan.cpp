/*
 * Turns a mode and level into list positions, with -1 for lists the mode does not use.
 */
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
    // Opponent paths count from the level number, not from ListIndex(): level 3 takes path 2.
    slot.opponentPathIndex = info->opponentSpeed > 0 ? level - 1 : -1;
    slot.topSpeed = info->TopSpeedFor(activeBusIndex);
    return slot;
}

} // namespace vantorra
