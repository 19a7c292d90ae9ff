/*
 * Looks the bus up afresh every frame and aims at it, keeping the last rotation while there is
 * none.
 */
#include "game/camera/finish_cam.h"

#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void FinishCam::Update() {
    GameManagerU* controller = GameManagerU::instance.get();
    const vt::GameObject* bus = controller ? controller->setup().bus() : nullptr;
    if (bus) transform().LookAt(bus->transform().position(), {0, 1, 0});
}

VT_REGISTER_COMPONENT(FinishCam)

} // namespace vantorra
