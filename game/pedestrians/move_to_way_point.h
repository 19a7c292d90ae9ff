#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vt {
class NavMeshAgent;
}

namespace vantorra {

// A navigation agent's round of `wayPoints`: it heads for each in turn and, closer than `Stop`
// metres to it, for the next, wrapping to the first after the last.
struct WaypointRound {
    std::vector<vt::Ref<vt::GameObject>> wayPoints;
    float Stop = 1;
    int current = 0;

    void begin(vt::NavMeshAgent& agent);
    void follow(vt::NavMeshAgent& agent);
    // Stops the agent and switches it off for good.
    static void Halt(vt::NavMeshAgent& agent);
};

// An agent walking its round that halts for good at a "SignalStop" zone while it heads towards
// world +z.
class MovetoWayPoint : public vt::Component {
    VT_COMPONENT(MovetoWayPoint)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vt::Collider& other) override;

    WaypointRound round;
};

} // namespace vantorra
