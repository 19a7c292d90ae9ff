#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The start-up of the AI traffic of a gameplay scene. The traffic itself arrives with the traffic
// subsystem.
class TrafficComponent : public vt::Component {
    VT_COMPONENT(TrafficComponent)
public:
    void Fields(vt::FieldVisitor& f) override;
    // Removes every traffic vehicle within 100 metres of the player's bus.
    virtual void ClearTrafic() {}

    int nrOfVehicles = 1;
    float minDistanceToAdd = 100;
    float distanceToRemove = 150;
};

} // namespace vantorra
