#pragma once

#include "engine/core/component.h"
#include "game/camera/primary_pointer.h"

#include <glm/vec3.hpp>

#include <optional>

namespace vt {
class Camera;
}

namespace vantorra {

// Pans the main camera with the primary pointer: the point grabbed at the start of a drag stays
// under the pointer. The secondary button puts the camera back where it started.
//   { "type": "CameraDragMove" }
class CameraDragMove : public vt::Component {
    VT_COMPONENT(CameraDragMove)
public:
    void Start() override;
    void LateUpdate() override;

    glm::vec3 ResetCamera{0.0f};
    glm::vec3 Origin{0.0f};
    glm::vec3 Diference{0.0f};
    bool Drag = false;

    // Where the pointer's ray meets the ground plane (y = 0) for a perspective camera, or the
    // pointer's point on the view plane for an orthographic one; none when the ray misses the ground.
    static std::optional<glm::vec3> PointerWorldPoint(const vt::Camera& cam, glm::vec2 screen);

private:
    PrimaryPointer pointer_;
};

} // namespace vantorra
