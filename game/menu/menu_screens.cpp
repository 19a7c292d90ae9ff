/*
 * Shows and hides the menu's objects through the references that MenuManager holds; this class
 * keeps no state beyond its reference to that manager. Panels and level lists are switched as
 * whole groups, so a call sets each member of its group and leaves nothing from the previous
 * screen. Loading overlays work differently: one is raised at once for the mode stored in the
 * session, and a coroutine started on the manager lowers it after a delay.
 */
#include "game/menu/menu_screens.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"

namespace vantorra {

namespace {

constexpr float kReturnOverlaySeconds = 6;
constexpr float kStoreOverlaySeconds = 1.5f;

} // namespace

void MenuScreens::panelActivity(bool isMenu, bool isSetting, bool isLevelSelect, bool isQuit, bool isLoading,
                                bool isStore) {
    SetShown(menu_.MenuPanel, isMenu);
    SetShown(menu_.LevelSelectionPanel, isLevelSelect);
    SetShown(menu_.SettingPanel, isSetting);
    SetShown(menu_.QuitPanel, isQuit);
    SetShown(menu_.LoadingPanel, isLoading);
    SetShown(menu_.StorePanel, isStore);
}

void MenuScreens::setLevelSelectionPanel(bool isMode1, bool isMode2, bool isMode3, bool isMode4) {
    SetShown(menu_.LevelSelectionPremiumPanel, isMode1);
    SetShown(menu_.LevelSelectionSuperPremium, isMode2);
    SetShown(menu_.LevelSelectionMultiplayer, isMode3);
    SetShown(menu_.LevelSelectionSuperDhuper, isMode4);
}

// The level panel is only the holder, so its list has to be chosen as well. A session mode outside
// 1 to 4 leaves the holder up with all four lists hidden.
void MenuScreens::showLevelSelection() {
    panelActivity(false, false, true, false, false, false);
    const int mode = Session().CurrentModeSelected;
    setLevelSelectionPanel(mode == 1, mode == 2, mode == 3, mode == 4);
}

void MenuScreens::showMenu() {
    panelActivity(true, false, false, false, false, false);
    if (IsShowing(menu_.SelectionScreen)) SetShown(menu_.SelectionScreen, false);
    // Time scale and listener state are global, so a freeze or mute set elsewhere would otherwise
    // carry on into the menu.
    vt::Time::setTimeScale(1);
    vt::AudioListener::setPause(false);
    vt::AudioListener::setVolume(Progress().GameSounds);
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowBannerAd();
        ads->HideReactBanner();
    }
}

void MenuScreens::openStore() {
    // Raised before the panels are switched, so the overlay is already up when the store panel
    // comes on. No timer starts when the mode has no overlay to hide.
    if (showOverlayOf(Session().CurrentModeSelected, true))
        menu_.StartCoroutine(overlayFor(kStoreOverlaySeconds, false), "StoreOverlay");
    if (IsShowing(menu_.SelectionScreen)) SetShown(menu_.SelectionScreen, false);
    panelActivity(false, false, false, false, false, true);
}

void MenuScreens::startModeOverlay() {
    // Mode 4 gets no overlay on this path, because false keeps it from borrowing the highway's.
    if (showOverlayOf(Session().CurrentModeSelected, false))
        menu_.StartCoroutine(overlayFor(kReturnOverlaySeconds, true), "ShowLoading");
}

bool MenuScreens::showOverlayOf(int mode, bool withOffRoad) {
    vt::GameObject* overlay = mode == 1                    ? menu_.TempLoading.get()
                              : mode == 2                  ? menu_.MountainLoading.get()
                              : mode == 3                  ? menu_.MultiplayerLoading.get()
                              : (mode == 4 && withOffRoad) ? menu_.MountainLoading.get()
                                                           : nullptr;
    // Null stands for a mode without an overlay as well as for a reference the scene left unset.
    if (!overlay) return false;
    overlay->SetActive(true);
    return true;
}

// The timer does not remember which overlay it was started for: when it ends, it hides the first
// one still up, or nothing if all are already down.
vt::Task MenuScreens::overlayFor(float seconds, bool realTime) {
    if (realTime)
        co_await vt::WaitReal(seconds);
    else
        co_await vt::Wait(seconds);
    hideFirstLoadingOverlay();
}

bool MenuScreens::hideFirstLoadingOverlay() {
    // One call hides one overlay at most, looked for in the order city, highway, race.
    for (vt::GameObject* overlay :
         {menu_.TempLoading.get(), menu_.MountainLoading.get(), menu_.MultiplayerLoading.get()}) {
        if (overlay && overlay->activeSelf()) {
            overlay->SetActive(false);
            return true;
        }
    }
    return false;
}

void MenuScreens::showStore(bool show) {
    SetShown(menu_.StoreElements, show);
}

void MenuScreens::hideStore() {
    SetShown(menu_.StoreElements, false);
    SetShown(menu_.MainCam, true);
}

} // namespace vantorra
