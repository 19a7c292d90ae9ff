#pragma once

#include "game/pedestrians/move_to_way_point.h"

namespace vantorra {

// An agent walking its round that halts at a "SignalStop" zone lying behind it (the direction to
// the zone makes an obtuse angle with its forward direction). `rotationSpeed` is not used.
class MovetoWayPointway : public vt::Component {
    VT_COMPONENT(MovetoWayPointway)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vt::Collider& other) override;

    WaypointRound round;
    float rotationSpeed = 3;
};

} // namespace vantorra
