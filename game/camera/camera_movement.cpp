/*
 * Turns pointer movement between frames into an orbit. Positions are compared in viewport units,
 * so the turn does not depend on the screen's resolution.
 */
#include "game/camera/camera_movement.h"

#include "engine/render/camera.h"

namespace vantorra {

void CameraMovement::Fields(vt::FieldVisitor& f) {
    f("cam", cam);
    f("target", target);
    f("distanceToTarget", distanceToTarget);
}

void CameraMovement::LateUpdate() {
    pointer_.update();
    if (!cam || !target) return;
    const glm::vec2 at = pointer_.position();
    // A press resets the reference point, so a new drag does not jump from where the last one
    // ended.
    if (pointer_.pressed()) previousPosition = cam->ScreenToViewportPoint({at.x, at.y, 0});
    if (!pointer_.held()) return;
    const glm::vec3 now = cam->ScreenToViewportPoint({at.x, at.y, 0});
    const glm::vec3 d = previousPosition - now;
    vt::Transform& t = cam->transform();
    // Rotating at the target's position and then backing away keeps the distance fixed. A drag
    // from 0.5 to 0.75 across the view gives d.x = -0.25 and a yaw of 45 degrees.
    t.setPosition(target->transform().position());
    t.Rotate({d.y * 180.0f, 0, 0});
    t.Rotate({0, d.x * -180.0f, 0}, true);
    t.Translate({0, 0, -distanceToTarget});
    previousPosition = now;
}

VT_REGISTER_COMPONENT(CameraMovement)

} // namespace vantorra
