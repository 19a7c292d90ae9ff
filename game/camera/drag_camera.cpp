/*
 * Turns the pointer's horizontal distance from its press point into a sideways step each frame.
 */
#include "game/camera/drag_camera.h"

#include "engine/render/screen.h"

namespace vantorra {

void DragCamera::Fields(vt::FieldVisitor& f) {
    f("dragSpeed", dragSpeed);
    f("outerLeft", outerLeft);
    f("outerRight", outerRight);
    f("cameraDragging", cameraDragging);
}

void DragCamera::Update() {
    pointer_.update();
    const float width = static_cast<float>(vt::Screen::width());
    const float x = pointer_.position().x;
    if (x < width * 0.2f || x > width * 0.8f) cameraDragging = true;
    if (!cameraDragging || width <= 0) return;
    if (pointer_.pressed()) {
        dragOrigin = pointer_.position();
        return;
    }
    if (!pointer_.held()) return;
    // With a width of 1000, a press at 400, the pointer now at 650 and dragSpeed 2, the step is
    // 0.25 * 2 = 0.5 units.
    const float move = (pointer_.position().x - dragOrigin.x) / width * dragSpeed;
    const float at = transform().position().x;
    // Each limit blocks only movement towards it, so a camera beyond a limit can still come back.
    if ((move > 0 && at < outerRight) || (move <= 0 && at > outerLeft))
        transform().Translate({move, 0, 0}, true);
}

VT_REGISTER_COMPONENT(DragCamera)

} // namespace vantorra
