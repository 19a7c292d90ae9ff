#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The race countdown on the bus rig's intro object: three 4-second legs, then the go signal that
// releases the player and the opponent. The camera flight and the countdown display arrive with
// the camera subsystem; the timing and the release are here.
class StartingCamAnimationHandler : public vt::Component {
    VT_COMPONENT(StartingCamAnimationHandler)
public:
    static constexpr float kLegSeconds = 4;
    static constexpr int kLegs = 3;

    void Start() override;

private:
    vt::Task Countdown();
    void Go();
};

} // namespace vantorra
