#pragma once

#include "game/gameplay/rewarded_offer.h"

namespace vantorra {

// The failure panel's offer to skip the level for a rewarded video: the next level is unlocked
// and selected, 5000 coins are added and the menu opens on the level list.
class SkipLevelOffer : public RewardedOffer {
public:
    explicit SkipLevelOffer(GameManagerU& gm);

    void grant();
    // The reward itself: unlock and advance, the coins, the menu's level list.
    void moveOnToNextLevel();
};

} // namespace vantorra
