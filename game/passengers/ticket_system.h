#pragma once

#include "engine/core/component.h"

namespace vantorra {

// On the bus: each entry into a fare zone (tagged "BusFare") pays the fare into the player's coins.
class TicketSystem : public vt::Component {
    VT_COMPONENT(TicketSystem)
public:
    static constexpr int kFare = 400;

    void OnTriggerEnter(vt::Collider& other) override;
};

} // namespace vantorra
