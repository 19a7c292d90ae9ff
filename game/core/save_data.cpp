/*
 * Lists the progress record's fields for a visitor, keeps cash changes within range and maps a
 * game mode to its level fields. The lists are held by shared pointer, so the visit first makes
 * sure that each one exists. The two mode lookups return references into the record, so a caller
 * can write through them.
 */
#include "game/core/save_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vantorra {

// A default record exists from static initialisation on, before StartUpProgress puts its own in
// place.
std::shared_ptr<SaveData> SaveData::Instance = std::make_shared<SaveData>();

namespace {

void VisitList(vt::FieldVisitor& f, const char* name, NumberList& list) {
    // The visitor is given the vector itself, so a null pointer must be filled first; the new list
    // stays in the record.
    if (!list) list = SaveData::NewList();
    f(name, *list);
}

} // namespace

void SaveData::Fields(vt::FieldVisitor& f) {
    f("Level", Level);
    f("TotalCash", TotalCash);
    f("Music", Music);
    f("GDPR", GDPR);
    f("hashOfSaveData", hashOfSaveData);
    VisitList(f, "LevelPlayed", LevelPlayed);
    f("PlayerAvatar", PlayerAvatar);
    f("PlayerName", PlayerName);
    f("FirstStart", FirstStart);
    f("GameVolume", GameVolume);
    f("GameSounds", GameSounds);
    f("OpenMultiMode", OpenMultiMode);
    f("ControlSelected", ControlSelected);
    f("Mode1_LastSelectedLevel", Mode1_LastSelectedLevel);
    f("Mode2_LastSelectedLevel", Mode2_LastSelectedLevel);
    f("Mode3_LastSelectedLevel", Mode3_LastSelectedLevel);
    f("Mode4_LastSelectedLevel", Mode4_LastSelectedLevel);
    f("CurrentPlayer", CurrentPlayer);
    f("isShowTutorial", isShowTutorial);
    VisitList(f, "Mode1_UnlockedLevel", Mode1_UnlockedLevel);
    VisitList(f, "Mode2_UnlockedLevel", Mode2_UnlockedLevel);
    VisitList(f, "Mode3_UnlockedLevel", Mode3_UnlockedLevel);
    VisitList(f, "Mode4_UnlockedLevel", Mode4_UnlockedLevel);
    VisitList(f, "PlayerUnlockNumber", PlayerUnlockNumber);
    VisitList(f, "TempPlayerNumber", TempPlayerNumber);
}

void SaveData::AddCash(int amount) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: 2147483600 +
    // 100 is stored as 2147483647. The lower limit is the int minimum, not zero, so taking 300
    // from 200 leaves -100.
    const std::int64_t sum = static_cast<std::int64_t>(TotalCash) + amount;
    TotalCash = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int& SaveData::LastSelectedLevelOf(Mode mode) {
    switch (mode) {
    case Mode::City:
        return Mode1_LastSelectedLevel;
    case Mode::Highway:
        return Mode2_LastSelectedLevel;
    case Mode::Race:
        return Mode3_LastSelectedLevel;
    // OffRoad, like any value without a case, reaches the return after the switch, so there is a
    // valid reference for every input.
    case Mode::OffRoad:
        break;
    }
    return Mode4_LastSelectedLevel;
}

// Returns the shared pointer by reference: assigning to it swaps the list in this record only,
// while changing the vector changes it for every copy of the record that shares it.
NumberList& SaveData::UnlockedLevelsOf(Mode mode) {
    switch (mode) {
    case Mode::City:
        return Mode1_UnlockedLevel;
    case Mode::Highway:
        return Mode2_UnlockedLevel;
    case Mode::Race:
        return Mode3_UnlockedLevel;
    case Mode::OffRoad:
        break;
    }
    return Mode4_UnlockedLevel;
}

} // namespace vantorra
