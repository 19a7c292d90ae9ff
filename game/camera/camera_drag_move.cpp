/*
 * Turns pointer drags into camera movement. Start remembers the camera's position, and LateUpdate
 * projects the pointer into the world through PointerWorldPoint, then shifts the camera by the gap
 * between the grabbed point and the current one.
 */
#include "game/camera/camera_drag_move.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

#include <cmath>

namespace vantorra {

void CameraDragMove::Start() {
    if (vt::Camera* cam = vt::Camera::main()) ResetCamera = cam->transform().position();
}

std::optional<glm::vec3> CameraDragMove::PointerWorldPoint(const vt::Camera& cam, glm::vec2 screen) {
    if (cam.orthographic) return cam.ScreenToWorldPoint({screen.x, screen.y, 0});
    const vt::Ray ray = cam.ScreenPointToRay(screen);
    // A ray nearly parallel to the ground would divide by almost zero.
    if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
    const float along = -ray.origin.y / ray.direction.y;
    // The crossing lies at or behind the ray's origin, so the pointer is not over the ground.
    if (along <= 0) return std::nullopt;
    return ray.GetPoint(along);
}

void CameraDragMove::LateUpdate() {
    pointer_.update();
    vt::Camera* cam = vt::Camera::main();
    if (!cam) return;
    vt::Transform& t = cam->transform();
    if (pointer_.held()) {
        if (auto point = PointerWorldPoint(*cam, pointer_.position())) {
            Diference = *point - t.position();
            if (!Drag) {
                Drag = true;
                Origin = *point;
            }
        }
    } else {
        Drag = false;
    }
    // Grabbed at x = 4, now over x = 6 with the camera at x = 10: Diference is -4 and the camera
    // moves to 8. If the ray misses the ground mid-drag, the old Diference holds the camera still.
    if (Drag) t.setPosition(Origin - Diference);
    if (vt::Input::GetPointerButton(1)) t.setPosition(ResetCamera);
}

VT_REGISTER_COMPONENT(CameraDragMove)

} // namespace vantorra
