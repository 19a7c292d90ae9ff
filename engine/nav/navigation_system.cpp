/*
 * Keeps the registered agents on the active mesh and steps its crowd. Each update first joins or
 * resyncs the agents, then runs the crowd, then lets every agent take over the result.
 */
#include "engine/nav/navigation_system.h"

#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_data.h"

#include <DetourCrowd.h>

#include <algorithm>

namespace vt {
namespace {
NavigationSystem* currentNavigation = nullptr;
}

VT_REGISTER_SYSTEM(NavigationSystem)

NavigationSystem::NavigationSystem(Engine&) : previous_(currentNavigation) {
    currentNavigation = this;
}

NavigationSystem::~NavigationSystem() {
    detachAll();
    // Restores the system that was current before, unless a newer one has taken over.
    if (currentNavigation == this) currentNavigation = previous_;
}

NavigationSystem* NavigationSystem::Current() {
    return currentNavigation;
}

void NavigationSystem::detachAll() {
    // The agents stay registered, so update() can join them to the next mesh.
    for (NavMeshAgent* agent : agents_)
        agent->leave();
}

void NavigationSystem::setActive(std::shared_ptr<NavMeshData> mesh) {
    detachAll();
    active_ = std::move(mesh);
}

void NavigationSystem::clearActive(const NavMeshData* mesh) {
    // Ignores a mesh that is no longer active, so a late clear cannot drop its successor.
    if (active_.get() != mesh) return;
    detachAll();
    active_.reset();
}

void NavigationSystem::addAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
    agent.leave();
    std::erase(agents_, &agent);
}

void NavigationSystem::update() {
    if (!active_ || agents_.empty()) return;
    for (NavMeshAgent* agent : agents_) {
        if (!agent->mesh_)
            agent->join(*active_);
        else if (agent->transform().version() != agent->syncedVersion_)
            agent->Warp(agent->transform().position());
        // Tested again because join may have left the agent without a mesh.
        if (agent->mesh_) agent->brake();
    }
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    active_->crowd().update(dt, nullptr);
    // Iterates over a copy, so changes to agents_ during the calls do not invalidate the loop.
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(agents_))
        agent->afterCrowdUpdate(dt);
}

} // namespace vt
