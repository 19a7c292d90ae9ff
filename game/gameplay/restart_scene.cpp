/*
 * Reloads the active scene by its build index when the registered Restart operation is run.
 */
#include "game/gameplay/restart_scene.h"

#include "engine/core/scene_manager.h"

namespace vantorra {

void restartScene::Restart() {
    vt::SceneManager::LoadScene(vt::SceneManager::GetActiveScene().buildIndex);
}

VT_REGISTER_COMPONENT(restartScene,
                      [](vt::Operations<restartScene>& ops) { ops("Restart", &restartScene::Restart); })

} // namespace vantorra
