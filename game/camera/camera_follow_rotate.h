#pragma once

#include "engine/core/component.h"
#include "game/camera/follow_math.h"

#include <glm/vec3.hpp>

namespace vantorra {

// A camera held at an offset from a target once the scene has moved, looking at it or sharing
// its rotation.
class CameraFollowRotate : public vt::Component {
    VT_COMPONENT(CameraFollowRotate)
public:
    void Fields(vt::FieldVisitor& f) override;
    void LateUpdate() override;

    vt::Ref<vt::GameObject> target;
    glm::vec3 offsetPosition{0.0f};
    follow::Space offsetPositionSpace = follow::Space::Self;
    bool lookAt = true;
};

} // namespace vantorra
