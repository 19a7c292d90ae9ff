#pragma once

#include "engine/core/coroutine.h"

#include <vector>

namespace vantorra {

class MenuManager;

// The mode-selection screen: the four mode buttons, and the race mode's lock, which opens for good
// once a run of levels (1 to 5 by default) is unlocked in the city or the highway mode.
class ModeSelection {
public:
    explicit ModeSelection(MenuManager& menu) : menu_(menu) {}

    // Whether query occurs in main as a run of consecutive elements. An empty query gives false.
    static bool HasSubSequence(const std::vector<int>& main, const std::vector<int>& query);

    void openSelectionScreen();
    void backToMenu();
    // A mode button: the mode's level list.
    void chooseMode(int mode);
    void showRaceNotice(bool shown);
    void closeRaceCongrats();
    // The race-mode check after `delay` seconds of real time.
    void checkRaceMode(float delay);

private:
    vt::Task checkRaceModeAfter(float delay);
    void applyRaceLock();

    MenuManager& menu_;
};

} // namespace vantorra
