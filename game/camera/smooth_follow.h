#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace vt {
class Rigidbody;
}

namespace vantorra {

// The exterior chase camera. It keeps behind the player's bus at a distance and height chosen by
// the bus model, turning and rising with damping, and pulls in front of whatever would block the
// view of the bus. In store mode (`isStore`) it orbits a showroom bus under the player's finger
// instead.
class SmoothFollow : public vt::Component {
    VT_COMPONENT(SmoothFollow)
public:
    struct Placement {
        float distance;
        float height;
    };
    // How far behind and how high above a bus the camera rides, by the bus object's exact name.
    static Placement PlacementFor(std::string_view busName);

    // The camera keeps at least this far above the terrain under it.
    static constexpr float kGroundClearance = 1.5f;
    // Distance kept between the camera and a surface that blocks the view.
    static constexpr float kObstacleMargin = 0.6f;
    // Metres per second at which the camera goes back out once the view is clear again.
    static constexpr float kPullOutSpeed = 6.0f;
    // The blocking test starts this far above the target, inside the bus body and above the road.
    static constexpr float kRayStartHeight = 2.0f;

    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    // Takes the gameplay controller's bus as the target and places the camera for its model.
    void find_target();

    bool isStore = false;
    vt::Ref<vt::GameObject> target;
    vt::Ref<vt::Rigidbody> playerRigid;
    float distance = 10;
    float height = 2;
    float rotationDamping = 3;
    float heightDamping = 2;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float smoothTime = 2;
    // The camera aims this far above the target's origin, so that a bus shows in the lower middle
    // of the picture with the road ahead above it.
    float lookAtHeight = 0;

    float velocityX = 0;
    float velocityY = 0;
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    // No orbit before the first drag.
    bool start = true;

private:
    void follow(float dt);
    void orbit(float dt);
    glm::vec3 lookPoint() const;
    // The wanted position moved out of the terrain and in front of anything between it and the bus.
    glm::vec3 unblocked(const glm::vec3& wanted, float dt);
    bool blockedAt(const glm::vec3& from, const glm::vec3& to, float& hitDistance) const;

    // The unblocked heading and height the damping works from; taken from the camera whenever it
    // starts following, so that a camera moved by something else resumes from where it is.
    bool tracking_ = false;
    float yaw_ = 0;
    float followHeight_ = 0;
    // How far along the line from the bus to the wanted position the camera may go.
    float clearDistance_ = 0;
};

} // namespace vantorra
