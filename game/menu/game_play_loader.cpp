/*
 * Works out which scene the chosen mode and level open with and loads it after a short wait.
 * loadGamePlay() picks the screen and the wait, and loadAfter() does the waiting and loading as a
 * coroutine on the MenuManager. matchOpponentsThenLoad() puts the opponent-matching screen in
 * front of that same path.
 */
#include "game/menu/game_play_loader.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/mode_table.h"
#include "game/menu/menu_manager.h"

namespace vantorra {

namespace {

// A mode number the table does not know plays the scene the highway and race modes share.
int FallbackScene() {
    return ModeTable::Get(Mode::Highway).scene;
}

} // namespace

int GamePlayLoader::SceneFor(int mode, int level, bool testMode) {
    const ModeInfo* info = ModeTable::Find(mode);
    if (!info) return FallbackScene();
    if (info->mode == Mode::City && !testMode && LevelRules::For(Mode::City, level).storyCutScene)
        return kStoryScene;
    return info->scene;
}

void GamePlayLoader::loadGamePlay() {
    const int mode = Session().CurrentModeSelected;
    // An unknown mode has no last selected level; the 0 has no effect, since SceneFor() returns
    // the fallback scene before it looks at the level.
    const int level = ModeOf(mode) ? Progress().LastSelectedLevelOf(*ModeOf(mode)) : 0;
    const int scene = SceneFor(mode, level, menu_.TestMode);
    MenuScreens& screens = menu_.screens();
    switch (mode) {
    case 1:
        screens.panelActivity(false, false, false, false, true, false);
        menu_.StartCoroutine(loadAfter(scene, 1, true), "LoadGamePlay");
        break;
    case 4:
        screens.panelActivity(false, false, false, false, true, false);
        menu_.StartCoroutine(loadAfter(scene, 0.5f, false), "LoadGamePlay");
        break;
    case 2:
    case 3:
        screens.showOverlayOf(mode, false);
        menu_.StartCoroutine(loadAfter(scene, 1, false), "LoadGamePlay");
        break;
    default:
        // An unknown mode gets the wait but no loading screen of its own.
        menu_.StartCoroutine(loadAfter(scene, 1, false), "LoadGamePlay");
        break;
    }
}

vt::Task GamePlayLoader::loadAfter(int scene, float seconds, bool realTime) {
    if (realTime)
        co_await vt::WaitReal(seconds);
    else
        co_await vt::Wait(seconds);
    // SceneFor() passes on the table's -1 for a mode without a scene, and that is no build index
    // to load.
    if (scene < 0) {
        vt::Log::Error("MainMenu/MenuManager: the mode table has no scene for mode " +
                       std::to_string(Session().CurrentModeSelected));
        co_return;
    }
    vt::SceneManager::LoadScene(scene);
}

void GamePlayLoader::matchOpponentsThenLoad() {
    menu_.StartCoroutine(matchThenLoad(), "PlayerMatch");
}

vt::Task GamePlayLoader::matchThenLoad() {
    SetShown(menu_.PlayerMAtchScreen, true);
    co_await vt::WaitReal(kMatchingSeconds);
    SetShown(menu_.PlayerMAtchScreen, false);
    // The mode and level are read only now, after the matching, and the usual wait is added: mode
    // 3 takes 5 s and then 1 s more.
    loadGamePlay();
}

} // namespace vantorra
