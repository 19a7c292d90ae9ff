/*
 * Accumulates smoothed pointer movement into a yaw and a pitch, then places the camera behind the
 * target along that view. mouseLook holds the total angles and rotateVert the smoothed change per
 * frame, so both must persist between frames.
 */
#include "game/camera/camera_following.h"

#include "engine/input/input.h"
#include "game/camera/orbit_angles.h"
#include "game/camera/primary_pointer.h"

#include <algorithm>

namespace vantorra {

void cameraFollowing::Fields(vt::FieldVisitor& f) {
    f("targetPlayer", targetPlayer);
    f("cameraDistance", cameraDistance);
    f("sensitivity", sensitivity);
    f("smoothing", smoothing);
}

void cameraFollowing::Start() {
    // LateUpdate uses just the height of this offset; cameraDistance sets the rest.
    if (targetPlayer) lookOffset = transform().position() - targetPlayer->transform().position();
}

void cameraFollowing::LateUpdate() {
    if (!targetPlayer) return;
    const glm::vec2 raw = vt::Input::pointerDelta() * PrimaryPointer::kAxisPerPixel * sensitivity * smoothing;
    // With sensitivity 5 and smoothing 2, an axis movement of 0.1 gives a raw value of 1 and a
    // share of 0.5, so rotateVert goes from 0 to 0.5 in the first frame. The check avoids dividing
    // by zero.
    const float follow = smoothing != 0 ? 1.0f / smoothing : 1.0f;
    rotateVert.x = Lerp(rotateVert.x, raw.x, follow);
    rotateVert.y = Lerp(rotateVert.y, raw.y, follow);
    mouseLook += rotateVert;
    // Clamping the stored total, not just the rotation, lets the view turn back at once after
    // pushing against the limit.
    mouseLook.y = std::clamp(mouseLook.y, -kPitchLimit, kPitchLimit);

    camRotateXY = vt::EulerDegrees({-mouseLook.y, mouseLook.x, 0});
    vt::Transform& player = targetPlayer->transform();
    player.setEulerAngles({0, mouseLook.x, 0});
    transform().setPositionAndRotation(player.position() - camRotateXY * glm::vec3(0, 0, 1) * cameraDistance +
                                           glm::vec3(0, lookOffset.y, 0),
                                       camRotateXY);
}

VT_REGISTER_COMPONENT(cameraFollowing)

} // namespace vantorra
