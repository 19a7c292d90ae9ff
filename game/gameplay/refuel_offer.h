#pragma once

#include "engine/core/signal.h"
#include "game/gameplay/rewarded_offer.h"

namespace vantorra {

// The offer of a full fuel tank for a rewarded video, from the display's fuel button or a filling
// station's pop-up.
class RefuelOffer : public RewardedOffer {
public:
    explicit RefuelOffer(GameManagerU& gm);

    // The tank is full: the fuel gauges are filled by whoever keeps them (connect to `refuelled`),
    // the fuel button is hidden and the coin total refreshed.
    void grant();

    vt::Signal<> refuelled;
};

} // namespace vantorra
