/*
 * Turns the object in LateUpdate to look along the active camera's forward direction, and leaves
 * its rotation alone when there is no manager or camera.
 */
#include "game/route/bilbord.h"

#include "engine/render/camera.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void Bilbord::LateUpdate() {
    const GameManagerU* gm = GameManagerU::instance.get();
    const vt::Camera* camera = gm ? gm->ActiveCamera.get() : nullptr;
    if (!camera) return;
    const vt::Transform& view = camera->transform();
    // The target point is offset from the object's own position, so markers in different places
    // all end up parallel.
    transform().LookAt(transform().position() + view.forward(), view.up());
}

VT_REGISTER_COMPONENT(Bilbord)

} // namespace vantorra
