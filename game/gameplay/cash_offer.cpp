/*
 * Builds the coin offer on RewardedOffer by supplying four of the game manager's objects and a
 * popup position, adding a click to the watch and consent steps, and paying out in grant.
 */
#include "game/gameplay/cash_offer.h"

#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

constexpr float kPopupPosition = -550;
constexpr int kCoinsPicture = 0;

} // namespace

CashOffer::CashOffer(GameManagerU& gm)
    : RewardedOffer(gm,
                    {&GameManagerU::GiveCashReward, &GameManagerU::LoadingCashReward,
                     &GameManagerU::FailCashRewad, &GameManagerU::WatchVideoToGiveCashConcent},
                    kPopupPosition) {}

void CashOffer::watch(vt::GameObject* button) {
    Click();
    RewardedOffer::watch(button);
}

void CashOffer::consented() {
    RewardedOffer::consented();
    Click();
}

void CashOffer::grant() {
    // The total is raised before the refresh, which would otherwise show the old amount; the
    // button is then made usable again.
    Progress().TotalCash += kCoins;
    gm_.hud().refreshCoinTotal();
    button_.setInteractable(true);
    button_.setFaces(true, false, false);
    button_.setFace(OfferButton::kDone, true);
    congratulate("You have earned a bundle of 1000 coin", kCoinsPicture, kPopupPosition);
}

} // namespace vantorra
