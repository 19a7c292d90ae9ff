/*
 * Each time it is enabled, starts a coroutine that waits kDelay and then loads the scene number
 * the mode table holds for the city; a negative number loads nothing.
 */
#include "game/menu/load.h"

#include "engine/core/scene_manager.h"
#include "game/gameplay/mode_table.h"

namespace vantorra {

void Load::OnEnable() {
    StartCoroutine(LoadCityLater(), "LoadCityLater");
}

vt::Task Load::LoadCityLater() {
    co_await vt::Wait(kDelay);
    const int scene = ModeTable::Get(Mode::City).scene;
    if (scene >= 0) vt::SceneManager::LoadScene(scene);
}

VT_REGISTER_COMPONENT(Load)

} // namespace vantorra
