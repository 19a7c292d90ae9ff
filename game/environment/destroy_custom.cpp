/*
 * Stores the active scene's name once at start, then tests that stored name at each physics step
 * and destroys the object unless it is "Menu".
 */
#include "game/environment/destroy_custom.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace vantorra {

void DestroyCustom::Start() {
    sceneName_ = vt::SceneManager::GetActiveScene().name;
}

void DestroyCustom::FixedUpdate() {
    if (sceneName_ != "Menu") vt::GameObject::Destroy(&gameObject());
}

VT_REGISTER_COMPONENT(DestroyCustom)

} // namespace vantorra
