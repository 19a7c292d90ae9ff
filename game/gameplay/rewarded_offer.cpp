#include "game/gameplay/rewarded_offer.h"

#include "engine/core/log.h"
#include "game/ads/ads_manager.h"
#include "game/ads/guarded_call.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void RewardedOffer::watch(vt::GameObject* button) {
    button_.set(button);
    // Consent goes through the shared pop-up service; until the game has one, pressing the offer
    // counts as agreeing.
    (gm_.*outcomes_.consented)();
}

void RewardedOffer::consented() {
    // Locked first, so the button cannot start a second request while this one runs.
    button_.setInteractable(false);
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowRewardedAd(GuardedCall(gm_, outcomes_.grant), GuardedCall(gm_, outcomes_.loading),
                        GuardedCall(gm_, outcomes_.failed));
}

void RewardedOffer::loading() {
    button_.setFaces(false, true, false);
}

void RewardedOffer::failed() {
    button_.setFaces(true, false, true);
    button_.setInteractable(true);
}

void RewardedOffer::congratulate(const std::string& description, int picture, float position) const {
    // Shown by the shared pop-up service once the game has one.
    vt::Log::Info("CONGRATULATION ! " + description + " (picture " + std::to_string(picture) + ", at " +
                  std::to_string(static_cast<int>(position)) + ")");
}

} // namespace vantorra
