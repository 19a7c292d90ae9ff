/*
 * Runs the revive offer without a consent step: watch goes straight to the base class's
 * consented(), which locks the button and asks for the video.
 */
#include "game/gameplay/revive_offer.h"

#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/first_mode_manager.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

// The consent operation is null because this class's own watch never asks for it; the base watch
// would pass it to the pop-up.
ReviveOffer::ReviveOffer(GameManagerU& gm)
    : RewardedOffer(gm,
                    {&GameManagerU::GiveReviveReward, &GameManagerU::LoadingReviveReward,
                     &GameManagerU::FailReviveRewad, nullptr},
                    0) {}

void ReviveOffer::watch(vt::GameObject* button) {
    button_.set(button);
    AdsManager* ads = AdsManager::Instance();
    // Without the ad front there is no video either: the button says so and stays usable.
    if (!ads || !ads->isRewardedVideoAdLoaded()) {
        // Returning before consented() matters here, since that call locks the button first.
        button_.setFace(OfferButton::kUnavailable, true);
        return;
    }
    consented();
}

void ReviveOffer::grant() {
    if (gm_.TapToReviveImage) gm_.TapToReviveImage->setFillAmount(1);
    SetShown(gm_.TapToWatch, false);
    gm_.hud().setMinimapShown(true);
    gm_.hud().setControlsShown(true);
    if (FirstModeManager::Instance) SetShown(FirstModeManager::Instance->TimerBG, true);
    // Only a flag is set here; the time itself is not touched.
    Session().ExtraTime = true;
    button_.setInteractable(true);
    button_.setFace(OfferButton::kDone, true);
}

} // namespace vantorra
