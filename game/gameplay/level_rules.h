#pragma once

#include "game/core/mode.h"
#include "game/gameplay/clock_kind.h"

#include <string>
#include <vector>

namespace vantorra {

// What a level's task counts before its last stop completes it.
enum class LevelTask { None, Coins, Cash, Checkpoints };

// The rules of one level: content/rules/levels.json's defaults with the level's own entry over them
// (the file's "_doc" explains each member). The clock is resolved: "mode" there is the mode's
// levelClock here. Main thread only.
struct LevelRules {
    static constexpr const char* kFile = "rules/levels.json";

    float timeLimit = 0; // seconds; 0: the scene's LevelTime stands
    ClockKind clock = ClockKind::None;
    bool timeUp = false;
    bool autoDrive = false;
    bool timeBomb = false;
    bool brakeFailure = false;
    int completionBonus = 0;
    float arrivalBudget = 0; // 0: no arrival time shown
    LevelTask task = LevelTask::None;
    int taskCount = 0;
    bool checkpointCounter = false;
    bool storyCutScene = false;
    // The city mode's heads-up display counters.
    bool timerShown = false;
    bool coinCounter = false;
    bool cashCounter = false;
    bool healthGauge = false;
    // Race: m/s^2 up to which the opponent's driver takes bends; 0 leaves its own.
    float opponentCornering = 0;

    // The rules of a level; a level the mode does not have gets the mode's defaults, a mode number
    // that names no mode the file's defaults with no clock.
    static const LevelRules& For(Mode mode, int level);
    static const LevelRules& For(int modeNumber, int level);

    // The level time to start with: the rules' limit, else the scene's value.
    float TimeLimitOr(float sceneValue) const { return timeLimit > 0 ? timeLimit : sceneValue; }
    // Whether the task's count is reached by the items collected and the checkpoints passed.
    bool TaskDone(int objects, int checkpoints) const;

    // Every fault found in the file, one line each ("<file>: <where>: <what>"); empty when clean.
    static const std::vector<std::string>& Problems();
    // Reads the file again (after it changed on disk).
    static void Reload();
};

} // namespace vantorra
