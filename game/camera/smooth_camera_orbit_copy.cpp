/*
 * Keeps a desired and a current value for both rotation and distance, and eases one towards the
 * other on each late update. Init takes the starting angles from the camera itself. LateUpdate
 * then picks one of zoom drag, turning drag or idle turning, applies the wheel and places the
 * camera. The placing comes last because it uses the rotation_ that Turn has just written and the
 * distance just eased.
 */
#include "game/camera/smooth_camera_orbit_copy.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/camera/orbit_angles.h"

#include <algorithm>
#include <cmath>

namespace vantorra {

void SmoothCameraOrbitCopy::Fields(vt::FieldVisitor& f) {
    f("target", target);
    f("targetOffset", targetOffset);
    f("distance", distance);
    f("maxDistance", maxDistance);
    f("minDistance", minDistance);
    f("xSpeed", xSpeed);
    f("ySpeed", ySpeed);
    f("yMinLimit", yMinLimit);
    f("yMaxLimit", yMaxLimit);
    f("zoomRate", zoomRate);
    f("zoomDampening", zoomDampening);
    f("autoRotate", autoRotate);
    f("autoRotateSpeed", autoRotateSpeed);
}

void SmoothCameraOrbitCopy::OnEnable() {
    Init();
}

void SmoothCameraOrbitCopy::Start() {
    Init();
}

// Runs from both OnEnable and Start, so it has to be repeatable: a target created by the first
// call is reused by the next. Enabling the component again also resets the zoom to `distance`.
void SmoothCameraOrbitCopy::Init() {
    vt::Transform& cam = transform();
    if (!target) {
        vt::GameObject* made = vt::GameObject::Create("Cam Target");
        made->transform().setPosition(cam.position() + cam.forward() * distance);
        target = made;
    }
    currentDistance = desiredDistance = distance;
    currentRotation_ = desiredRotation_ = rotation_ = cam.rotation();
    // The camera's own yaw and pitch, signed, so that the orbit starts where the camera is (the
    // unsigned angles between the axes would mirror a camera that looks west or up).
    const glm::vec3 euler = vt::ToEulerDegrees(cam.rotation());
    xDeg = euler.y;
    yDeg = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    position_ =
        target->transform().position() - (rotation_ * glm::vec3(0, 0, 1) * currentDistance + targetOffset);
}

void SmoothCameraOrbitCopy::Turn(float dampening) {
    desiredRotation_ = vt::EulerDegrees({yDeg, xDeg, 0});
    // Read back from the transform, so the easing starts from the camera's real rotation even if
    // other code has turned it.
    currentRotation_ = transform().rotation();
    rotation_ = LerpRotation(currentRotation_, desiredRotation_, dampening);
    transform().setRotation(rotation_);
}

void SmoothCameraOrbitCopy::LateUpdate() {
    if (!target) return;
    pointer_.update();
    const glm::vec2 axes = pointer_.axes();
    if (vt::Input::GetPointerButton(2) && vt::Input::GetKey(vt::KeyCode::LeftAlt) &&
        vt::Input::GetKey(vt::KeyCode::LeftControl)) {
        const float pointerY = vt::Input::pointerDelta().y * PrimaryPointer::kAxisPerPixel;
        // The change is a share of the distance, so zooming is finer close up. With zoomRate 40,
        // 10 pixels upward give 1 * -0.02 * 40 * 0.125 = -0.1, which is 10 percent nearer.
        desiredDistance +=
            std::abs(desiredDistance) * (pointerY * -kStep * static_cast<float>(zoomRate) * 0.125f);
    } else if (pointer_.held()) {
        xDeg += axes.x * xSpeed * kStep;
        yDeg -= axes.y * ySpeed * kStep;
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        Turn(zoomDampening * kStep);
        idleTimer = 0;
        idleSmooth = 0;
    } else {
        idleTimer += kStep;
        // The timer grows by a fixed step per update, so an autoRotate of 1 takes about 50 updates
        // at any frame rate.
        if (idleTimer > autoRotate && autoRotate > 0) {
            // Builds up very quickly: from 0 the first update gives 0.02 * 10.005 = 0.2001, and
            // the second already reaches the cap of 1.
            idleSmooth = std::clamp(idleSmooth + (idleSmooth + kStep) * 10.005f, 0.0f, 1.0f);
            // At full strength the default speeds give 200 * 0.1 = 20 degrees per second.
            xDeg += xSpeed * vt::Time::deltaTime() * idleSmooth * autoRotateSpeed;
        }
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        // Idle easing is twice as strong as in a drag: with zoomDampening 5 it covers 0.2 of the
        // remaining turn per update instead of 0.1.
        Turn(zoomDampening * kStep * 2);
    }

    const float scroll = vt::Input::GetAxis("Mouse ScrollWheel");
    desiredDistance -= scroll * kStep * static_cast<float>(zoomRate) * std::abs(desiredDistance);
    // Clamping here covers the wheel and the middle-button drag alike, and keeps currentDistance
    // from being eased towards a value outside the limits.
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = Lerp(currentDistance, desiredDistance, zoomDampening * kStep);

    position_ =
        target->transform().position() - (rotation_ * glm::vec3(0, 0, 1) * currentDistance + targetOffset);
    transform().setPosition(position_);
}

VT_REGISTER_COMPONENT(SmoothCameraOrbitCopy)

} // namespace vantorra
