#pragma once

#include "engine/core/component.h"
#include "game/camera/primary_pointer.h"

#include <glm/vec3.hpp>

namespace vt {
class Camera;
}

namespace vantorra {

// Orbits `cam` around `target` at a fixed distance while the primary pointer drags: a drag across
// the whole view turns it half a turn.
//   { "type": "CameraMovement", "cam": "/Main Camera", "target": "/Display", "distanceToTarget": 10 }
class CameraMovement : public vt::Component {
    VT_COMPONENT(CameraMovement)
public:
    void Fields(vt::FieldVisitor& f) override;
    void LateUpdate() override;

    vt::Ref<vt::Camera> cam;
    vt::Ref<vt::GameObject> target;
    float distanceToTarget = 10;

    glm::vec3 previousPosition{0.0f};

private:
    PrimaryPointer pointer_;
};

} // namespace vantorra
