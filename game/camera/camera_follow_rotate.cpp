/*
 * Places its object relative to a target after the frame's regular updates, then orients it. The
 * offset is resolved by follow::OffsetPoint in the chosen space.
 */
#include "game/camera/camera_follow_rotate.h"

#include "engine/core/log.h"

namespace vantorra {

void CameraFollowRotate::Fields(vt::FieldVisitor& f) {
    f("target", target);
    f("offsetPosition", offsetPosition);
    f("offsetPositionSpace", offsetPositionSpace);
    f("lookAt", lookAt);
}

void CameraFollowRotate::LateUpdate() {
    if (!target) {
        // Repeats on each late update for as long as the target is missing.
        vt::Log::Warning("Missing target ref !");
        return;
    }
    const vt::Transform& followed = target->transform();
    // The position comes first because LookAt aims from where the object now stands.
    transform().setPosition(follow::OffsetPoint(followed, offsetPosition, offsetPositionSpace));
    if (lookAt)
        transform().LookAt(followed.position(), {0, 1, 0});
    else
        transform().setRotation(followed.rotation());
}

VT_REGISTER_COMPONENT(CameraFollowRotate)

} // namespace vantorra
