#pragma once

#include "game/gameplay/rewarded_offer.h"

namespace vantorra {

// The time-up offer of 60 more seconds for a rewarded video. It asks for no consent and offers the
// video only when one is ready.
class ReviveOffer : public RewardedOffer {
public:
    explicit ReviveOffer(GameManagerU& gm);

    void watch(vt::GameObject* button);
    // The revive countdown ends; the level update adds the 60 s.
    void grant();
};

} // namespace vantorra
