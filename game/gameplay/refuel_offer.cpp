/*
 * Binds the refuel offer to the controller's reward, loading, failure and consent operations,
 * which the base class hands on to the pop-up and the ad front, and carries out the reward once it
 * is granted.
 */
#include "game/gameplay/refuel_offer.h"

#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

constexpr float kPopupPosition = 0;
constexpr int kFuelPicture = 1;

} // namespace

RefuelOffer::RefuelOffer(GameManagerU& gm)
    : RewardedOffer(gm,
                    {&GameManagerU::GiveRefuelReward, &GameManagerU::LoadingRefuleReward,
                     &GameManagerU::FailedRefulReward, &GameManagerU::WatchVideoForRefillConcent},
                    kPopupPosition) {}

void RefuelOffer::grant() {
    refuelled.emit();
    // consented() locked the button before asking for the video, so the grant has to unlock it.
    button_.setInteractable(true);
    button_.setFaces(true, false, false);
    SetShown(gm_.watchVideoBtn, false);
    gm_.hud().refreshCoinTotal();
    congratulate("The fuel tank of your bus is fully stocked.", kFuelPicture, kPopupPosition);
}

} // namespace vantorra
