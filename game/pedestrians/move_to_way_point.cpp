/*
 * Drives a navigation agent round a list of waypoints by renewing its destination each frame. The
 * component passes its agent to the shared WaypointRound, which holds the list and the current
 * index; switching the agent off is what ends the round.
 */
#include "game/pedestrians/move_to_way_point.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"

#include <glm/geometric.hpp>

namespace vantorra {

void WaypointRound::begin(vt::NavMeshAgent& agent) {
    current = 0;
    if (!wayPoints.empty() && wayPoints[0]) agent.SetDestination(wayPoints[0]->transform().position());
}

// A null entry leaves the agent with the destination it already has.
void WaypointRound::follow(vt::NavMeshAgent& agent) {
    if (wayPoints.empty()) return;
    const vt::Ref<vt::GameObject>& point = wayPoints[static_cast<std::size_t>(current)];
    if (!point) return;
    // The remainder wraps the index: with 3 waypoints, 2 becomes (2 + 1) % 3 = 0.
    if (glm::distance(agent.transform().position(), point->transform().position()) < Stop)
        current = (current + 1) % static_cast<int>(wayPoints.size());
    if (const auto& next = wayPoints[static_cast<std::size_t>(current)])
        agent.SetDestination(next->transform().position());
}

// Disabling matters as much as stopping, since Update follows the round only while the agent is
// enabled and would otherwise set a new destination.
void WaypointRound::Halt(vt::NavMeshAgent& agent) {
    agent.Stop();
    agent.setEnabled(false);
}

void MovetoWayPoint::Fields(vt::FieldVisitor& f) {
    f("wayPoints", round.wayPoints);
    f("Stop", round.Stop);
}

void MovetoWayPoint::Start() {
    if (auto* agent = GetComponent<vt::NavMeshAgent>()) round.begin(*agent);
}

void MovetoWayPoint::Update() {
    auto* agent = GetComponent<vt::NavMeshAgent>();
    if (agent && agent->enabled()) round.follow(*agent);
}

void MovetoWayPoint::OnTriggerEnter(vt::Collider& other) {
    if (!other.gameObject().CompareTag("SignalStop") || transform().forward().z <= 0) return;
    if (auto* agent = GetComponent<vt::NavMeshAgent>()) WaypointRound::Halt(*agent);
}

VT_REGISTER_COMPONENT(MovetoWayPoint)

} // namespace vantorra
