#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/path/waypoint_path.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace vt {

enum class PathEnd { Stop, Loop, PingPong };

// Moves its object along waypoints at a speed, turned to face where it goes. Moves in the physics
// step when its object has a Rigidbody (a kinematic body then pushes what it meets), else each frame.
class PathMover : public Component {
    VT_COMPONENT(PathMover)
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void SetPath(std::vector<glm::vec3> points);
    void SetPath(const GameObject& pathObject);
    // Sets off from the path's first point.
    void StartMoving();
    void Pause() { moving_ = false; }
    void Resume();
    bool isMoving() const { return moving_; }
    bool finished() const { return finished_; }
    float distanceTravelled() const { return distance_; }
    const Polyline& path() const { return line_; }

    // At the end of the path (each end, when it loops or turns back).
    Signal<> reachedEnd;

    float speed = 5;       // metres per second
    float turnSpeed = 360; // degrees per second; 0 turns at once
    bool faceDirection = true;
    bool playOnStart = true;
    PathEnd atEnd = PathEnd::Stop;
    Ref<GameObject> pathObject;

private:
    void advance(float dt);
    // `untouched`: the transform was changed by nothing but this mover since its last turn.
    void face(const glm::vec3& direction, float dt, bool untouched);

    Polyline line_;
    float distance_ = 0;
    bool backwards_ = false;
    bool moving_ = false;
    bool finished_ = false;
    // The rotation it last turned to, and the transform's version after that.
    glm::quat turnedTo_{1, 0, 0, 0};
    std::uint64_t turnedVersion_ = 0;
};

} // namespace vt
