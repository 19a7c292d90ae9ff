/*
 * Asks the bus's camera rig for one switch 0.3 s after Start, and keeps a text in step with the
 * session's camera number.
 */
#include "game/camera/swith_camras.h"

#include "engine/core/operation_name.h"
#include "engine/ui/text.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

#include <string>

namespace vantorra {

namespace {

constexpr float kFirstSwitchDelay = 0.3f;

} // namespace

void SwithCamras::Fields(vt::FieldVisitor& f) {
    f("cameraNumber", cameraNumber);
}

void SwithCamras::Start() {
    Invoke(VT_OP(SwithCamras, switch_Camera), kFirstSwitchDelay);
}

void SwithCamras::LateUpdate() {
    const int number = Session().currentCamera;
    // The initial -1 differs from a real camera number, so the first one is written; after that
    // the text is set only on a change.
    if (number == shown_ || !cameraNumber) return;
    shown_ = number;
    cameraNumber->setText(std::to_string(number));
}

void SwithCamras::switch_Camera() {
    GameManagerU* gm = GameManagerU::instance.get();
    // Without a controller or a rig the call does nothing.
    if (Camera_Manager* rig = gm ? gm->setup().cameraRig() : nullptr) rig->switch_camera();
}

VT_REGISTER_COMPONENT(SwithCamras, [](vt::Operations<SwithCamras>& ops) {
    ops("switch_Camera", &SwithCamras::switch_Camera);
})

} // namespace vantorra
