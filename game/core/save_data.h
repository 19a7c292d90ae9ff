#pragma once

#include "engine/core/reflection.h"
#include "game/core/mode.h"

#include <memory>
#include <string>
#include <vector>

namespace vantorra {

// A list of level or bus numbers. Copies of a record share their lists, as the stamp copy must.
using NumberList = std::shared_ptr<std::vector<int>>;

// The player's protected progress, persisted by EG_SaveLoad. The members of the save file are the
// fields in this order.
class SaveData {
public:
    // The one record of the process; a progress reset replaces it with a new default record.
    static std::shared_ptr<SaveData> Instance;

    int Level = 1;
    int TotalCash = 200;
    bool Music = true;
    bool GDPR = false;
    std::string hashOfSaveData;
    NumberList LevelPlayed = NewList();
    int PlayerAvatar = 0;
    std::string PlayerName;
    bool FirstStart = true;
    float GameVolume = 1.0f;
    float GameSounds = 1.0f;
    bool OpenMultiMode = false;
    int ControlSelected = 1;
    int Mode1_LastSelectedLevel = 1;
    int Mode2_LastSelectedLevel = 1;
    int Mode3_LastSelectedLevel = 1;
    int Mode4_LastSelectedLevel = 1;
    int CurrentPlayer = 0;
    bool isShowTutorial = false;
    NumberList Mode1_UnlockedLevel = NewList();
    NumberList Mode2_UnlockedLevel = NewList();
    NumberList Mode3_UnlockedLevel = NewList();
    NumberList Mode4_UnlockedLevel = NewList();
    NumberList PlayerUnlockNumber = NewList();
    NumberList TempPlayerNumber = NewList();

    void Fields(vt::FieldVisitor& f);

    // Adds coins (or takes them, for a negative amount) without wrapping: the balance stops at the
    // 32-bit limits instead of turning negative.
    void AddCash(int amount);

    // The mode's last-selected level and its sorted list of unlocked levels.
    int& LastSelectedLevelOf(Mode mode);
    NumberList& UnlockedLevelsOf(Mode mode);

    static NumberList NewList() { return std::make_shared<std::vector<int>>(); }
};

} // namespace vantorra
