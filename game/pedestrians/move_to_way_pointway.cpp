/*
 * Walks an agent round its waypoints through the shared WaypointRound and halts it on entering a
 * stop zone, judged by where the zone lies relative to the walker's facing.
 */
#include "game/pedestrians/move_to_way_pointway.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"

#include <glm/geometric.hpp>

namespace vantorra {

void MovetoWayPointway::Fields(vt::FieldVisitor& f) {
    f("wayPoints", round.wayPoints);
    f("Stop", round.Stop);
    f("rotationSpeed", rotationSpeed);
}

void MovetoWayPointway::Start() {
    if (auto* agent = GetComponent<vt::NavMeshAgent>()) round.begin(*agent);
}

void MovetoWayPointway::Update() {
    auto* agent = GetComponent<vt::NavMeshAgent>();
    if (agent && agent->enabled()) round.follow(*agent);
}

void MovetoWayPointway::OnTriggerEnter(vt::Collider& other) {
    if (!other.gameObject().CompareTag("SignalStop")) return;
    const glm::vec3 toZone = other.transform().position() - transform().position();
    // A negative dot product means behind: facing (0, 0, 1), a zone offset of (1, 0, -2) gives -2
    // and halts, while (1, 0, 2) gives 2 and is ignored.
    if (glm::dot(toZone, transform().forward()) >= 0) return;
    if (auto* agent = GetComponent<vt::NavMeshAgent>()) WaypointRound::Halt(*agent);
}

VT_REGISTER_COMPONENT(MovetoWayPointway)

} // namespace vantorra
