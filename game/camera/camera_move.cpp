/*
 * Orbits the main camera around a target from touch input, with a continuing spin and wheel zoom.
 * Start takes the initial yaw x and pitch y from the camera; LateUpdate changes them, clamps the
 * pitch and derives rotation and position from them. Nothing moves until a drag handler has set
 * canDrag.
 */
#include "game/camera/camera_move.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/camera/orbit_angles.h"
#include "game/camera/primary_pointer.h"

#include <algorithm>

namespace vantorra {

CameraMove* CameraMove::instance = nullptr;

void CameraMove::Fields(vt::FieldVisitor& f) {
    f("target", target);
    f("distance", distance);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f("cameraSpeed", cameraSpeed);
    f("xSpeed", xSpeed);
    f("ySpeed", ySpeed);
    f("yMinLimit", yMinLimit);
    f("yMaxLimit", yMaxLimit);
    f("xOffset", xOffset);
    f("yOffset", yOffset);
    f("zOffset", zOffset);
}

float CameraMove::Spin(bool positive) {
    // A 0.02 s frame gives 0.1 or -0.1 degrees.
    return vt::Time::deltaTime() * (positive ? 5.0f : -5.0f);
}

void CameraMove::Start() {
    instance = this;
    tempValueSign = Spin(true);
    if (vt::Camera* cam = vt::Camera::main()) {
        const glm::vec3 euler = vt::ToEulerDegrees(cam->transform().rotation());
        x = euler.y;
        // Pitch becomes signed so that the clamp works: 350 turns into -10 and is later raised to
        // yMinLimit, rather than being cut to yMaxLimit.
        y = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    }
}

void CameraMove::OnDestroy() {
    // A newer instance may have replaced this one, and its pointer must stay.
    if (instance == this) instance = nullptr;
}

void CameraMove::LateUpdate() {
    vt::Camera* cam = vt::Camera::main();
    if (!canDrag || !target || !cam) return;
    // The zoom step scales with the distance: a wheel value of 0.1 at distance 10 gives 11, before
    // clamping.
    distance =
        std::clamp(distance + vt::Input::GetAxis("Mouse ScrollWheel") * distance, minDistance, maxDistance);

    const int touches = vt::Input::touchCount();
    const vt::Touch first = vt::Input::GetTouch(0);
    if (touches == 1 && first.phase == vt::TouchPhase::Moved) {
        x += first.deltaPosition.x * xSpeed * 0.02f;
        y -= first.deltaPosition.y * ySpeed * 0.02f;
        tempValueSign = Spin(first.deltaPosition.x > 0);
    } else {
        x += tempValueSign;
    }
    if (touches == 2) {
        const glm::vec2 axes = vt::Input::pointerDelta() * PrimaryPointer::kAxisPerPixel;
        x += axes.x * xSpeed * 0.02f;
        y -= axes.y * ySpeed * 0.02f;
        tempValueSign = Spin(axes.x > 0);
    } else {
        x += tempValueSign;
    }

    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const glm::quat rotation = vt::EulerDegrees({y, x, 0});
    // The offset shifts the orbit's centre in world axes; the camera then sits distance behind it
    // along the view.
    const glm::vec3 goal = target->transform().position() + glm::vec3(xOffset, yOffset, zOffset) +
                           rotation * glm::vec3(0, 0, -distance);
    vt::Transform& t = cam->transform();
    // The share is limited to 0 to 1, so the default speed of 5 acts as 1 and puts the camera on
    // its goal in the same frame.
    const float share = std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    t.setPositionAndRotation(t.position() + (goal - t.position()) * share, rotation);
}

VT_REGISTER_COMPONENT(CameraMove)

} // namespace vantorra
