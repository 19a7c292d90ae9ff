#pragma once

#include "game/traffic/hold_zone.h"

namespace vantorra {

// A stop-hold zone in the level: scripted cars ("car1") wait in it, and on city level 4 the scripted
// bus ("bus1") too; each sets off 7 s of real time after it leaves (the zone opens by being
// switched off, see StopZoneGate).
class trigger : public HoldZone {
    VT_COMPONENT(trigger)
public:
    static constexpr double kRestartDelay = 7;
    static constexpr int kBusHoldingCityLevel = 4;

protected:
    bool holds(const vt::Collider& other) const override;
    double releaseDelay() const override { return kRestartDelay; }
    bool realTime() const override { return true; }
};

} // namespace vantorra
