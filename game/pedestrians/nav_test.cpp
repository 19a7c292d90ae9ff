/*
 * Sends the agent to its target's position once, at start; a target that moves afterwards is not
 * followed.
 */
#include "game/pedestrians/nav_test.h"

#include "engine/nav/nav_mesh_agent.h"

namespace vantorra {

void NavTest::Fields(vt::FieldVisitor& f) {
    f("myTarget", myTarget);
}

void NavTest::Start() {
    auto* agent = GetComponent<vt::NavMeshAgent>();
    if (agent && myTarget) agent->SetDestination(myTarget->transform().position());
}

VT_REGISTER_COMPONENT(NavTest)

} // namespace vantorra
