#pragma once

#include "game/traffic/hold_zone.h"

namespace vantorra {

// A zone carried by the player's bus: scripted cars ("car1") wait while they are in it and set off
// 2.2 s (game time) after each one leaves.
class PlayerCarTraffic : public HoldZone {
    VT_COMPONENT(PlayerCarTraffic)
public:
    static constexpr double kRestartDelay = 2.2;
    void Awake() override;

protected:
    bool holds(const vt::Collider& other) const override;
    double releaseDelay() const override { return kRestartDelay; }
    bool realTime() const override { return false; }
};

} // namespace vantorra
