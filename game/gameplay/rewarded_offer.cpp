#include "game/gameplay/rewarded_offer.h"

#include "game/ads/ads_manager.h"
#include "game/ads/guarded_call.h"
#include "game/gameplay/game_manager_u.h"
#include "game/menu/popup_panel.h"

namespace vantorra {

void RewardedOffer::watch(vt::GameObject* button) {
    button_.set(button);
    // Without the pop-up service there is nobody to ask: nothing happens, as the service's callers
    // skip a missing manager.
    if (Popup_Panel* popup = Popup_Panel::instance.get())
        popup->Concent(GuardedCall(gm_, outcomes_.consented), consentPosition_);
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
    Popup_Panel* popup = Popup_Panel::instance.get();
    if (!popup) return;
    popup->SetPosition(position);
    popup->PopUp("CONGRATULATION !", description, popup->Picture(picture));
}

} // namespace vantorra
