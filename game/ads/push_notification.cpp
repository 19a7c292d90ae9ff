/*
 * Loads one fixed scene through a single registered operation.
 */
#include "game/ads/push_notification.h"

#include "engine/core/scene_manager.h"

namespace vantorra {

namespace {
// Has to match the menu's place in the build's scene order.
constexpr int kMainMenuIndex = 1;
}

void PushNotification::changeScene() {
    vt::SceneManager::LoadScene(kMainMenuIndex);
}

VT_REGISTER_COMPONENT(PushNotification, [](vt::Operations<PushNotification>& ops) {
    ops("changeScene", &PushNotification::changeScene);
})

} // namespace vantorra
