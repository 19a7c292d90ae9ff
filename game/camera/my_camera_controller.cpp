/*
 * Recomputes the camera's position every frame from the target and the offset chosen by
 * currentCam, without smoothing. The rotation then looks at the target, copies the target's, or
 * with LockRotation stays as it is. A missing target or an index outside the offsets leaves the
 * camera where it was.
 */
#include "game/camera/my_camera_controller.h"

#include "engine/core/log.h"

namespace vantorra {

void MyCameraController::Fields(vt::FieldVisitor& f) {
    f("target", target);
    f("offsetPosition", offsetPosition);
    f("currentCam", currentCam);
    f("offsetPositionSpace", offsetPositionSpace);
    f("lookAt", lookAt);
    f("LockRotation", LockRotation);
}

void MyCameraController::Update() {
    if (!target) {
        vt::Log::Warning("Missing target ref !");
        return;
    }
    if (currentCam < 0 || currentCam >= static_cast<int>(offsetPosition.size())) {
        if (reportedIndex_ != currentCam)
            vt::Log::Warning(gameObject().path() + ": MyCameraController.currentCam " +
                             std::to_string(currentCam) + " is not an entry of offsetPosition (" +
                             std::to_string(offsetPosition.size()) + " entries)");
        // Remembered so that the same bad index does not fill the log on every frame.
        reportedIndex_ = currentCam;
        return;
    }
    const vt::Transform& followed = target->transform();
    transform().setPosition(follow::OffsetPoint(
        followed, offsetPosition[static_cast<std::size_t>(currentCam)], offsetPositionSpace));
    // Aiming comes after the move because the direction depends on the new position; lookAt takes
    // precedence over LockRotation.
    if (lookAt)
        transform().LookAt(followed.position(), {0, 1, 0});
    else if (!LockRotation)
        transform().setRotation(followed.rotation());
}

VT_REGISTER_COMPONENT(MyCameraController)

} // namespace vantorra
