#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Opens a stop-hold zone in the level on a timer: `holdSeconds` (game time) after a scripted
// vehicle first waits in it, the zone's collider is switched off, which lets the vehicles in it go
// on; `openSeconds` later it is switched on again for the next one.
class StopZoneGate : public vt::Component {
    VT_COMPONENT(StopZoneGate)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnTriggerEnter(vt::Collider& other) override;

    float holdSeconds = 10;
    float openSeconds = 12;

private:
    void setOpen(bool open);
    vt::Task Cycle();
    bool cycling_ = false;
};

} // namespace vantorra
