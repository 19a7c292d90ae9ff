#pragma once

#include "engine/core/component.h"

namespace vantorra {

// In a stop scene: a boarding passenger (tagged "passenger") that reaches this zone vanishes
// inside the bus.
class PassengerDeactivate : public vt::Component {
    VT_COMPONENT(PassengerDeactivate)
public:
    void OnTriggerEnter(vt::Collider& other) override;
};

} // namespace vantorra
