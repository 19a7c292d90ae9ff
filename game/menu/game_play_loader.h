#pragma once

#include "engine/core/coroutine.h"

namespace vantorra {

class MenuManager;

// From the menu into a level: the chosen mode's loading screen, a short wait, and the mode's scene
// (city level 1 first plays the story cut-scene, unless the menu is in test mode).
class GamePlayLoader {
public:
    // The story cut-scene's build index; it loads the city scene when it ends.
    static constexpr int kStoryScene = 2;
    static constexpr float kMatchingSeconds = 5;

    explicit GamePlayLoader(MenuManager& menu) : menu_(menu) {}

    void loadGamePlay();
    // The opponent-matching screen for 5 s of real time, then the level.
    void matchOpponentsThenLoad();
    // The scene a level of the mode opens with; -1 when the mode has no scene.
    static int SceneFor(int mode, int level, bool testMode);

private:
    vt::Task loadAfter(int scene, float seconds, bool realTime);
    vt::Task matchThenLoad();

    MenuManager& menu_;
};

} // namespace vantorra
