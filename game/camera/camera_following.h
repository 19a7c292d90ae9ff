#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vantorra {

// Looks around `targetPlayer` from behind it as the pointer moves, and turns the target with the
// view's yaw; the view never pitches more than 40 degrees up or down.
//   { "type": "cameraFollowing", "targetPlayer": "/Walker", "cameraDistance": 5 }
class cameraFollowing : public vt::Component {
    VT_COMPONENT(cameraFollowing)
public:
    static constexpr float kPitchLimit = 40;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    vt::Ref<vt::GameObject> targetPlayer;
    float cameraDistance = 5;
    float sensitivity = 5;
    float smoothing = 2;

    glm::vec2 mouseLook{0.0f};
    glm::vec2 rotateVert{0.0f};
    glm::quat camRotateXY{1, 0, 0, 0};
    glm::vec3 lookOffset{0.0f};
};

} // namespace vantorra
