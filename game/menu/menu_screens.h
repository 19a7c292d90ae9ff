#pragma once

#include "engine/core/coroutine.h"

namespace vt {
class GameObject;
}

namespace vantorra {

class MenuManager;

// Which of the menu's panels and overlays is up: the panel group, the level lists, the mode's
// loading overlay, the store's showroom, and the way back to the main panel.
class MenuScreens {
public:
    explicit MenuScreens(MenuManager& menu) : menu_(menu) {}

    void panelActivity(bool isMenu, bool isSetting, bool isLevelSelect, bool isQuit, bool isLoading,
                       bool isStore);
    void setLevelSelectionPanel(bool isMode1, bool isMode2, bool isMode3, bool isMode4);
    // Only the level lists, with the current mode's list.
    void showLevelSelection();
    // Only the main panel, the mode screen gone, time and sound running again.
    void showMenu();
    void openStore();

    // The current mode's overlay for 6 s of real time.
    void startModeOverlay();
    // Shows the overlay of a mode (1 city, 2 and 4 highway and off-road, 3 race); false when the mode
    // has none. withOffRoad: the off-road mode shares the highway's overlay.
    bool showOverlayOf(int mode, bool withOffRoad);
    // Hides the first visible of the three overlays; false when none was up.
    bool hideFirstLoadingOverlay();
    // The store's browsing buttons take presses again (the store comes with its own issue).
    void unlockStoreBrowsing() {}
    void showStore(bool show);
    void hideStore();

private:
    vt::Task overlayFor(float seconds, bool realTime);

    MenuManager& menu_;
};

} // namespace vantorra
