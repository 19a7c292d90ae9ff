/*
 * Ties a component to one agent in the Detour crowd of the active mesh. join puts the agent on the
 * mesh near its object, requestMove gives the crowd the stored destination, and afterCrowdUpdate
 * copies the crowd's position back to the transform. mesh_ and crowdIndex_ are set and cleared as
 * a pair.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace vt {
namespace {
constexpr float kArrival = 0.05f; // metres: closer than this is there
constexpr float kPlaceRadius = 5; // how far an agent may stand off the mesh and still join it
} // namespace

VT_REGISTER_COMPONENT(NavMeshAgent)

void NavMeshAgent::Fields(FieldVisitor& f) {
    f("speed", speed);
    f("angularSpeed", angularSpeed);
    f("acceleration", acceleration);
    f("stoppingDistance", stoppingDistance);
    f("radius", radius);
    f("height", height);
    f("areaMask", areaMask);
    f("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* system = NavigationSystem::Current()) {
        system->addAgent(*this);
        if (system->active()) join(*system->active());
    }
}

// The destination is forgotten, so an agent enabled again stands until it gets a new one.
void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::Current()) system->removeAgent(*this);
    hasDestination_ = false;
}

// Leaves first, so an agent never holds two crowd slots.
void NavMeshAgent::join(NavMeshData& mesh) {
    leave();
    auto spot = mesh.samplePosition(transform().position(), kPlaceRadius, areaMask);
    // Recorded before the early return, so a failed try also marks this position as seen.
    syncedVersion_ = transform().version();
    if (!spot) return; // tries again when moved
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = speed;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 m for collisions and 15 m for path
    // optimisation.
    params.collisionQueryRange = radius * 12;
    params.pathOptimizationRange = radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    params.queryFilterType = 0;
    const float at[3] = {spot->position.x, spot->position.y, spot->position.z};
    crowdIndex_ = mesh.crowd().addAgent(at, &params);
    if (crowdIndex_ < 0) return;
    mesh_ = &mesh;
    joinedSpeed_ = speed;
    joinedAcceleration_ = acceleration;
    mesh.crowd().getEditableFilter(0)->setIncludeFlags(0xffff);
    // Picks up a destination that was set before the agent had a place in the crowd.
    if (hasDestination_ && !isStopped_) requestMove();
}

void NavMeshAgent::leave() {
    if (mesh_ && crowdIndex_ >= 0) mesh_->crowd().removeAgent(crowdIndex_);
    mesh_ = nullptr;
    crowdIndex_ = -1;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavigationSystem* system = NavigationSystem::Current();
    NavMeshData* mesh = system ? system->active() : nullptr;
    if (!mesh) {
        Log::Warning("NavMeshAgent on '" + gameObject().path() + "': there is no navigation mesh to walk on");
        return false;
    }
    auto spot = mesh->samplePosition(target, 20, areaMask);
    if (!spot) return false;
    // Keeps the point on the mesh, not the target itself. It is stored before join, so it survives
    // a failed join and a later one can still set off for it.
    destination_ = spot->position;
    hasDestination_ = true;
    if (!mesh_) join(*mesh);
    if (!isStopped_) requestMove();
    return crowdIndex_ >= 0;
}

// The crowd wants a polygon as well as a point, so the polygon nearest to the destination is
// looked up first. If none is found, ref stays 0 and the crowd keeps its previous target.
void NavMeshAgent::requestMove() {
    if (!mesh_ || crowdIndex_ < 0) return;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const float p[3] = {destination_.x, destination_.y, destination_.z};
    const float extents[3] = {2, 4, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->query().findNearestPoly(p, extents, &filter, &ref, nearest);
    if (ref) mesh_->crowd().requestMoveTarget(crowdIndex_, ref, nearest);
}

void NavMeshAgent::setIsStopped(bool stopped) {
    if (stopped == isStopped_) return;
    isStopped_ = stopped;
    if (!mesh_ || crowdIndex_ < 0) return;
    if (stopped) {
        mesh_->crowd().resetMoveTarget(crowdIndex_);
        // Stand still at once rather than coast to a halt.
        const float zero[3] = {0, 0, 0};
        mesh_->crowd().requestMoveVelocity(crowdIndex_, zero);
    } else if (hasDestination_) {
        // The destination outlived the stop; the new target replaces the zero velocity.
        requestMove();
    }
}

// Leaves isStopped_ alone: a stopped agent given a new destination still waits for Resume.
void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (mesh_ && crowdIndex_ >= 0) mesh_->crowd().resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavigationSystem* system = NavigationSystem::Current();
    NavMeshData* mesh = system ? system->active() : nullptr;
    if (!mesh) return false;
    // join samples around the transform, so the object has to be moved first. It stays at the
    // requested point if join fails.
    transform().setPosition(position);
    join(*mesh);
    if (crowdIndex_ < 0) return false;
    const float* at = mesh->crowd().getAgent(crowdIndex_)->npos;
    transform().setPosition({at[0], at[1], at[2]});
    syncedVersion_ = transform().version();
    return true;
}

// Adds the horizontal legs through the corners the crowd knows, then a straight leg to the
// destination. A corner 5 m away and a destination 6 m beyond it give 11. The crowd knows only the
// next few corners, so a long winding path comes out too short.
float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_ || !mesh_ || crowdIndex_ < 0) return 0;
    const dtCrowdAgent* a = mesh_->crowd().getAgent(crowdIndex_);
    float total = 0;
    const float* from = a->npos;
    for (int i = 0; i < a->ncorners; ++i) {
        total += dtVdist2D(from, &a->cornerVerts[i * 3]);
        from = &a->cornerVerts[i * 3];
    }
    const float end[3] = {destination_.x, destination_.y, destination_.z};
    return total + dtVdist2D(from, end);
}

// Needs an agent that has joined. The limit is the speed from which it can still stop in the
// distance ahead, sqrt(2 * acceleration * distance): at 8 m/s² and 0.5 m that is about 2.83, plus
// 0.05 so it does not fall to zero before arrival.
void NavMeshAgent::brake() {
    float limit = speed;
    if (hasDestination_ && !isStopped_) {
        float ahead = std::max(0.0f, remainingDistance() - stoppingDistance);
        limit = std::min(speed, std::sqrt(2 * acceleration * ahead) + 0.05f);
    }
    // joinedSpeed_ and joinedAcceleration_ mirror what the crowd was last given, so unchanged
    // values cost no update.
    if (limit == joinedSpeed_ && acceleration == joinedAcceleration_) return;
    dtCrowdAgentParams params = mesh_->crowd().getAgent(crowdIndex_)->params;
    params.maxSpeed = limit;
    params.maxAcceleration = acceleration;
    mesh_->crowd().updateAgentParameters(crowdIndex_, &params);
    joinedSpeed_ = limit;
    joinedAcceleration_ = acceleration;
}

glm::vec3 NavMeshAgent::velocity() const {
    if (!mesh_ || crowdIndex_ < 0) return glm::vec3(0.0f);
    const float* v = mesh_->crowd().getAgent(crowdIndex_)->vel;
    return {v[0], v[1], v[2]};
}

void NavMeshAgent::afterCrowdUpdate(float dt) {
    if (!mesh_ || crowdIndex_ < 0) return;
    const dtCrowdAgent* a = mesh_->crowd().getAgent(crowdIndex_);
    transform().setPosition({a->npos[0], a->npos[1], a->npos[2]});
    glm::vec3 v(a->vel[0], 0, a->vel[2]);
    // At a crawl the direction means little, and a zero vector cannot be normalised.
    if (updateRotation && glm::length(v) > 0.1f) {
        glm::quat target = glm::quatLookAtLH(glm::normalize(v), glm::vec3(0, 1, 0));
        glm::quat current = transform().rotation();
        // q and -q are the same turn, hence the absolute value; the cap at 1 keeps rounding from
        // making acos return NaN.
        float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(current, target)))));
        // At 120 degrees per second and a dt of 0.02 the step is 2.4 degrees; a smaller angle
        // snaps to the target.
        float step = angularSpeed * dt;
        transform().setRotation(angle <= step || angle < 1e-3f ? target
                                                               : glm::slerp(current, target, step / angle));
    }
    // hasDestination_ stays set on arrival, so hasPath remains true until ResetPath or OnDisable.
    if (hasDestination_ && !isStopped_ && remainingDistance() <= std::max(stoppingDistance, kArrival)) {
        mesh_->crowd().resetMoveTarget(crowdIndex_);
        const float zero[3] = {0, 0, 0};
        mesh_->crowd().requestMoveVelocity(crowdIndex_, zero);
    }
    // Taken last, so the writes above do not pass for a move by hand.
    syncedVersion_ = transform().version();
}

} // namespace vt
