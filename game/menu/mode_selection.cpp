/*
 * Runs the mode-selection screen and decides whether the race mode is open. Choosing a mode writes
 * it to the session, where MenuScreens also reads it, and then brings up that mode's level list.
 * The race check runs in a coroutine after a delay: it compares the saved unlocked levels with the
 * runs set on MenuManager and updates the lock and its button. Once passed, the result is kept in
 * the saved OpenMultiMode flag.
 */
#include "game/menu/mode_selection.h"

#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"

#include <algorithm>

namespace vantorra {

namespace {

// A mode button's analytics event and its attribution title.
struct ModeEvents {
    const char* event;
    const char* attributionTitle;
};

// Indexed by mode minus 1, so the rows must stay in the order of the mode numbers.
const ModeEvents kModeEvents[] = {
    {"CityLevel_Selected", "SelectedLevel"},
    {"HighwayMode_Selected", "scene"},
    {"MultiplayerMode_Selected", "scene"},
    {"OffRoadMode_Selected", "scene"},
};

} // namespace

// Tries each occurrence of query's first element as a start. With main {1, 1, 2} and query {1, 2},
// the start at index 0 fails on the second element, and the start at index 1 matches.
bool ModeSelection::HasSubSequence(const std::vector<int>& main, const std::vector<int>& query) {
    // front() below needs at least one element.
    if (query.empty()) return false;
    auto from = main.begin();
    while (true) {
        from = std::find(from, main.end(), query.front());
        if (from == main.end()) return false;
        // std::equal reads query.size() elements from this start, so it must not run with fewer
        // left. Later starts have even less room, hence the immediate false.
        if (static_cast<std::size_t>(main.end() - from) < query.size()) return false;
        if (std::equal(query.begin(), query.end(), from)) return true;
        ++from;
    }
}

void ModeSelection::openSelectionScreen() {
    if (IsShowing(menu_.QuitPanel) || IsShowing(menu_.SettingPanel)) return;
    for (const vt::Ref<vt::GameObject>* list :
         {&menu_.LevelSelectionPanel, &menu_.LevelSelectionPremiumPanel, &menu_.LevelSelectionSuperPremium,
          &menu_.LevelSelectionSuperDhuper, &menu_.LevelSelectionMultiplayer})
        if (IsShowing(*list)) SetShown(*list, false);
    SetShown(menu_.MenuPanel, false);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
    SetShown(menu_.SelectionScreen, true);
    Click();
}

void ModeSelection::backToMenu() {
    SetShown(menu_.SelectionScreen, false);
    SetShown(menu_.MenuPanel, true);
    Click();
}

void ModeSelection::chooseMode(int mode) {
    // Also keeps the index into kModeEvents within its four rows.
    if (mode < 1 || mode > 4) return;
    Session().CurrentModeSelected = mode;
    SetShown(menu_.SelectionScreen, false);
    // City resets the whole panel group; the other modes only switch the level panel on and leave
    // the remaining panels as they are.
    if (mode == 1)
        menu_.screens().panelActivity(false, false, true, false, false, false);
    else
        SetShown(menu_.LevelSelectionPanel, true);
    menu_.screens().setLevelSelectionPanel(mode == 1, mode == 2, mode == 3, mode == 4);
    const ModeEvents& events = kModeEvents[mode - 1];
    LogBoth(events.attributionTitle, events.event);
    Click();
}

void ModeSelection::showRaceNotice(bool shown) {
    SetShown(menu_.MultiPlayerNotify, shown);
    Click();
}

void ModeSelection::closeRaceCongrats() {
    SetShown(menu_.CongratsNotifyMultiPlayer, false);
    SetShown(menu_.MenuCanvas, true);
    SetShown(menu_.SelectionScreen, true);
    SetShown(menu_.LevelSelectionPanel, false);
    if (IsShowing(menu_.TempLoading))
        SetShown(menu_.TempLoading, false);
    else if (IsShowing(menu_.MountainLoading))
        SetShown(menu_.MountainLoading, false);
}

void ModeSelection::checkRaceMode(float delay) {
    menu_.StartCoroutine(checkRaceModeAfter(delay), "_CheckMultiModeStatus");
}

vt::Task ModeSelection::checkRaceModeAfter(float delay) {
    // Real time, so the check still comes when the time scale is 0.
    co_await vt::WaitReal(delay);
    applyRaceLock();
}

void ModeSelection::applyRaceLock() {
    SaveData& progress = Progress();
    vt::GameObject* lock = menu_.MultiplayerModeLocked2.get();
    vt::Selectable* raceButton = nullptr;
    // The race button is found as the lock's parent, so the lock object must stay a direct child
    // of it.
    if (lock && lock->transform().parent())
        raceButton = lock->transform().parent()->gameObject().GetComponent<vt::Button>();
    // The levels must stand next to each other in the saved list: {1, 1, 2, 3, 4, 5} contains the
    // run 1 to 5, {1, 2, 4, 3, 5} does not.
    const bool open = HasSubSequence(*progress.Mode1_UnlockedLevel, menu_.mode1) ||
                      HasSubSequence(*progress.Mode2_UnlockedLevel, menu_.mode2) || progress.OpenMultiMode;
    SetInteractable(raceButton, open);
    if (lock) lock->SetActive(!open);
    // Past this point only the first opening is handled, so the save and the congratulation happen
    // once; later checks just refresh the button and lock.
    if (!open || progress.OpenMultiMode) return;
    progress.OpenMultiMode = true;
    EG_SaveLoad::SaveProgress();
    SetShown(menu_.CongratsNotifyMultiPlayer, true);
}

} // namespace vantorra
