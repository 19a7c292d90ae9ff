/*
 * Does two separate jobs each frame: it turns the view with a finger, and it runs a timed roof
 * test that switches the rain. Awake records the starting rotation both as a quaternion and as two
 * signed angles. The transform and the angles have to change together, because the next drag
 * starts from the angles. The idle counter decides when returnToStart takes over from drag.
 */
#include "game/camera/interior_cam.h"

#include "engine/anim/particle_system.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "game/gameplay/game_manager_u.h"

#include <glm/common.hpp>

#include <algorithm>

namespace vantorra {

namespace {

constexpr float kReturnRate = 2;

// An Euler angle in degrees as a signed angle from -180 to 180.
float Signed(float degrees) {
    // 350 becomes -10, while 170 stays 170.
    return degrees > 180 ? degrees - 360 : degrees;
}

} // namespace

void InteriorCam::Fields(vt::FieldVisitor& f) {
    f("xmin", xmin);
    f("xmax", xmax);
    f("ymin", ymin);
    f("ymax", ymax);
    f("sensitivity", sensitivity);
    f("time_", time_);
    f("partical", partical);
    f("fireRate", fireRate);
    f("rayCastlength", rayCastlength);
}

void InteriorCam::Awake() {
    InitialPosition = transform().localRotation();
    glm::vec3 euler = vt::ToEulerDegrees(InitialPosition);
    // xRotation has the opposite sign to the Euler pitch, because drag applies -xRotation: a
    // starting pitch of 350 reads as -10 and is kept as 10.
    startXRotation_ = xRotation = -Signed(euler.x);
    startYRotation_ = yRotation = Signed(euler.y);
}

void InteriorCam::Update() {
    // Time does not count while a drag is on, so a finger resting in mid-drag does not let the
    // view swing back.
    if (!FingerDragging) count += vt::Time::deltaTime();
    if (vt::Input::touchCount() == 1) followTouch();
    if (count > time_) returnToStart();
    if (vt::Time::time() > nextFire) {
        RoofCheck();
        nextFire = vt::Time::time() + fireRate;
    }
}

// Snaps back at once instead of easing, so the camera shows its starting view when it is next
// enabled.
void InteriorCam::OnDisable() {
    transform().setLocalRotation(InitialPosition);
    xRotation = startXRotation_;
    yRotation = startYRotation_;
    FingerDragging = false;
    tapping = false;
}

void InteriorCam::followTouch() {
    const vt::Touch touch = vt::Input::GetTouch(0);
    switch (touch.phase) {
    case vt::TouchPhase::Began:
        // The press alone decides: a finger that came down on the interface cannot turn the view,
        // even after it slides off.
        tapping = !vt::Input::IsPointerOverUI(touch.fingerId);
        dragStart_ = touch.position;
        dragStartX_ = xRotation;
        dragStartY_ = yRotation;
        break;
    case vt::TouchPhase::Moved:
        if (tapping) drag(touch.position);
        break;
    case vt::TouchPhase::Ended:
    case vt::TouchPhase::Canceled:
        FingerDragging = false;
        break;
    case vt::TouchPhase::Stationary:
        break;
    }
}

void InteriorCam::drag(glm::vec2 position) {
    FingerDragging = true;
    count = 0;
    // Both axes scale by the screen width, so a drag turns alike either way.
    const float width = static_cast<float>(std::max(1, vt::Screen::width()));
    // The angles are measured from the press point, not summed over frames. At a width of 1200 and
    // sensitivity 120, 300 pixels to the right add 30 degrees.
    yRotation = dragStartY_ + (position.x - dragStart_.x) * sensitivity / width;
    xRotation = dragStartX_ + (position.y - dragStart_.y) * sensitivity / width;
    xRotation = std::clamp(xRotation, xmin, xmax);
    yRotation = std::clamp(yRotation, ymin, ymax);
    transform().setLocalRotation(vt::EulerDegrees({-xRotation, yRotation, 0}));
}

void InteriorCam::returnToStart() {
    // The share of the remaining way covered this frame, 0.04 at a frame time of 0.02 s; the cap
    // at 1 stops a long frame from overshooting.
    const float k = std::min(1.0f, kReturnRate * vt::Time::deltaTime());
    transform().setLocalRotation(glm::slerp(transform().localRotation(), InitialPosition, k));
    // The angles ease back by the same share, so a drag begun during the return continues from
    // about where the view is.
    xRotation = glm::mix(xRotation, startXRotation_, k);
    yRotation = glm::mix(yRotation, startYRotation_, k);
}

void InteriorCam::RoofCheck() {
    const vt::GameObject* roof = roofAbove();
    // An object tagged "player" overhead leaves the rain as it was, neither on nor off.
    if (roof && roof->CompareTag("player")) return;
    const bool openSky = roof == nullptr;
    setEmission(openSky);
    for (std::size_t i = 0; i < partical.size(); ++i)
        GameManagerU::BridgeCheck.emit(openSky);
}

const vt::GameObject* InteriorCam::roofAbove() const {
    const vt::Transform* ownBus = transform().root();
    for (const vt::RaycastHit& hit :
         vt::Physics::RaycastAll(transform().position(), {0, 1, 0}, rayCastlength, vt::Physics::AllLayers,
                                 vt::QueryTriggers::Ignore)) {
        vt::Transform* struck = hit.transform();
        // Colliders under the same root belong to this bus, whose own roof would otherwise count
        // as cover.
        if (struck && struck->root() != ownBus) return &struck->gameObject();
    }
    return nullptr;
}

void InteriorCam::setEmission(bool on) {
    for (const auto& system : partical)
        if (system) system->emission.enabled = on;
}

VT_REGISTER_COMPONENT(InteriorCam)

} // namespace vantorra
