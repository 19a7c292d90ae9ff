#pragma once

#include "game/core/mode.h"
#include "game/gameplay/clock_kind.h"

#include <string>
#include <vector>

namespace vantorra {

// The facts of one mode, as content/rules/modes.json writes them (its "_doc" explains each).
struct ModeInfo {
    Mode mode = Mode::City;
    std::string name;
    int levels = 0;
    int scene = -1;
    std::string eventPrefix;     // level start and completion events
    std::string failEventPrefix; // level failure events, and completion without delay
    int listOffset = 0;
    bool missionTexts = false;
    float topSpeed = 0;
    float topSpeedOtherBuses = 0; // 0: topSpeed
    float opponentSpeed = 0;      // 0: no opponent
    float opponentSpeedOtherBuses = 0;
    ClockKind levelClock = ClockKind::None;

    bool HasLevel(int level) const { return level >= 1 && level <= levels; }
    // A computer-driven opponent races the player.
    bool HasOpponent() const { return opponentSpeed > 0; }
    // Where the level sits in its scene's per-level lists.
    int ListIndex(int level) const { return level - 1 + listOffset; }
    // Bus 0 has the mode's own speeds; every other bus the "other buses" ones where the mode has them.
    float TopSpeedFor(int activeBusIndex) const;
    float OpponentSpeedFor(int activeBusIndex) const;
};

// The mode table of the content in use, read from its rules/modes.json once (again when the
// content root changes). A missing or broken file, or a broken entry, is logged with the file and
// the reason; the modes it leaves out are simply not there. Main thread only.
class ModeTable {
public:
    static constexpr const char* kFile = "rules/modes.json";

    // Null when the number names no mode or the table has no entry for it.
    static const ModeInfo* Find(int modeNumber);
    // An empty entry (no levels, no scene, no event prefix) when the table has none for the mode.
    static const ModeInfo& Get(Mode mode);
    // 0 for a number that names no mode.
    static int LevelsOf(int modeNumber);
    // "" for a number that names no mode: no event is logged then.
    static std::string EventPrefix(int modeNumber);
    static std::string FailEventPrefix(int modeNumber);
    static const std::vector<ModeInfo>& All();
    // "1 city, 2 highway, ..." for messages.
    static std::string Describe();
    // Every fault found in the file, one line each ("<file>: <where>: <what>"); empty when clean.
    static const std::vector<std::string>& Problems();
    // Bumped each time the table is read; tables built from it compare it to know they are stale.
    static int Generation();
    // Reads the file again (after it changed on disk).
    static void Reload();
};

} // namespace vantorra
