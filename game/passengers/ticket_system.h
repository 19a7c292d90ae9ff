#pragma once

#include "engine/core/component.h"
#include "game/passengers/zone_contacts.h"

namespace vantorra {

// On the bus: each entry into a fare zone (tagged "BusFare") pays the fare into the player's coins.
class TicketSystem : public vt::Component {
    VT_COMPONENT(TicketSystem)
public:
    static constexpr int kFare = 400;

    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

private:
    ZoneContacts zones_;
};

} // namespace vantorra
