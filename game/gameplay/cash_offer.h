#pragma once

#include "game/gameplay/rewarded_offer.h"

namespace vantorra {

// The display's offer of a bundle of 1000 coins for a rewarded video.
class CashOffer : public RewardedOffer {
public:
    static constexpr int kCoins = 1000;

    explicit CashOffer(GameManagerU& gm);

    void watch(vt::GameObject* button);
    void consented();
    // The coins join the progress record, written with the next save.
    void grant();
};

} // namespace vantorra
