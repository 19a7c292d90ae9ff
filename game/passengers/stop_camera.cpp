/*
 * Hands the camera found on a stop's rig to the controller's HUD; a rig without one changes
 * nothing.
 */
#include "game/passengers/stop_camera.h"

#include "engine/render/camera.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void UseStopCamera(GameManagerU& controller, const vt::GameObject& rig) {
    if (auto* view = rig.GetComponentInChildren<vt::Camera>(true)) controller.hud().setActiveCamera(view);
}

} // namespace vantorra
