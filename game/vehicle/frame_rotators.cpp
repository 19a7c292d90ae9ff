/*
 * Applies each subclass's turnPerFrame once per Update without scaling by frame time, so the speed
 * follows the frame rate: 0.3 degrees is 18 degrees per second at 60 frames.
 */
#include "game/vehicle/frame_rotators.h"

#include "engine/core/game_object.h"

namespace vantorra {

void FrameRotator::Update() {
    transform().Rotate(turnPerFrame());
}

void csRotate::Fields(vt::FieldVisitor& f) {
    f("XRotateSpeed", XRotateSpeed);
    f("YRotateSpeed", YRotateSpeed);
    f("ZRotateSpeed", ZRotateSpeed);
}

VT_REGISTER_COMPONENT(RotateBus)
VT_REGISTER_COMPONENT(RotateLayer)
VT_REGISTER_COMPONENT(rot)
VT_REGISTER_COMPONENT(csRotate)

} // namespace vantorra
