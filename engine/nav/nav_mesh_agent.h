#pragma once

#include "engine/core/component.h"
#include "engine/nav/nav_mesh.h"

#include <glm/vec3.hpp>

namespace vt {

class NavMeshData;

// Walks its object over the navigation mesh to a destination, steering around other agents.
// Moving the object by hand puts the agent there (on the nearest point of the mesh).
class NavMeshAgent : public Component {
    VT_COMPONENT(NavMeshAgent)
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets off for the nearest mesh point to `target`; false when there is none.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    // Stops where it stands and keeps the destination; Resume walks on.
    void Stop() { setIsStopped(true); }
    void Resume() { setIsStopped(false); }
    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped);
    void ResetPath();
    // Puts the agent at a point without walking there.
    bool Warp(const glm::vec3& position);

    bool hasPath() const { return hasDestination_; }
    float remainingDistance() const;
    glm::vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    float speed = 3.5f;
    float angularSpeed = 120; // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    int areaMask = NavMesh::AllAreas;
    bool updateRotation = true;

private:
    friend class NavigationSystem;
    void join(NavMeshData& mesh);
    void leave();
    void requestMove();
    void afterCrowdUpdate(float dt);
    // Caps the crowd's speed so the agent can stop at its destination with its acceleration.
    void brake();

    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool isStopped_ = false;
    NavMeshData* mesh_ = nullptr;
    int crowdIndex_ = -1;
    std::uint64_t syncedVersion_ = 0;
    float joinedSpeed_ = -1, joinedAcceleration_ = -1;
};

} // namespace vt
