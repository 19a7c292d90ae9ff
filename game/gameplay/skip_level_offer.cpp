/*
 * Rewards a rewarded video by moving the player past a failed level. The constructor gives
 * RewardedOffer its four GameManagerU callbacks and the pop-up position; grant() swaps the failure
 * panel for the loading screen, runs moveOnToNextLevel() and then shows the congratulation.
 */
#include "game/gameplay/skip_level_offer.h"

#include "game/ads/ads_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

constexpr int kSkipCoins = 5000;
constexpr float kPopupPosition = -550;
constexpr int kLevelPicture = 2;

} // namespace

SkipLevelOffer::SkipLevelOffer(GameManagerU& gm)
    : RewardedOffer(gm,
                    {&GameManagerU::GiveskipLevelhReward, &GameManagerU::LoadingSkipLevelReward,
                     &GameManagerU::FailSkipLevelRewad, &GameManagerU::WatchVideoToSkipLvlConcent},
                    kPopupPosition) {}

void SkipLevelOffer::grant() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
    SetShown(gm_.levelFailedPanel, false);
    SetShown(gm_.LoadingScreen, true);
    moveOnToNextLevel();
    button_.setInteractable(true);
    congratulate(" Your level is Skipped  and ready to play next level.", kLevelPicture, kPopupPosition);
}

void SkipLevelOffer::moveOnToNextLevel() {
    gm_.flow().unlockNextLevel();
    Progress().AddCash(kSkipCoins);
    // Saved after the unlock and the coins so that one save covers both before the menu load
    // begins.
    EG_SaveLoad::SaveProgress();
    Session().isLevelSelection1 = 1;
    gm_.flow().loadSceneAsync("MainMenu");
    Click();
}

} // namespace vantorra
