#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The timed interstitial break of a drive. The gameplay controller arms, suspends and resets its
// counter at the level's key moments; the countdown panel and the ad itself arrive with the ad
// subsystem.
class CommercialBreak : public vt::Component {
    VT_COMPONENT(CommercialBreak)
public:
    // Arms breaks (the engine start).
    void StartCommercialBreak();
    // ads = l; a reset restores the view; the counter stops while breaks are off.
    void stopCommertialAd(bool l, bool reset);
    // Pause: the counter starts again from the beginning and stays stopped.
    void completeResetOnPause();
    void ResetCommercialBreak();

    bool ads = false;
    bool stopCoun = false;
};

} // namespace vantorra
