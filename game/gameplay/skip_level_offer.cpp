#include "game/gameplay/skip_level_offer.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

constexpr int kSkipCoins = 5000;
enum Face { kNormal = 0, kLoading = 1, kUnavailable = 2 };

} // namespace

void SkipLevelOffer::watch(vt::GameObject* button) {
    watchrewardBtn = button;
    // Consent goes through the shared pop-up service; until the game has one, pressing the
    // offer counts as agreeing.
    consented();
}

void SkipLevelOffer::consented() {
    // Locked before the request: the ad front may answer at once, and its answer unlocks it.
    setButtonInteractable(false);
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    vt::Ref<GameManagerU> owner(&gm_);
    auto call = [owner](void (GameManagerU::*operation)()) {
        return [owner, operation] {
            if (owner) (owner.get()->*operation)();
        };
    };
    ads->ShowRewardedAd(call(&GameManagerU::GiveskipLevelhReward),
                        call(&GameManagerU::LoadingSkipLevelReward), call(&GameManagerU::FailSkipLevelRewad));
}

void SkipLevelOffer::grant() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideReactBanner();
    SetShown(gm_.levelFailedPanel, false);
    SetShown(gm_.LoadingScreen, true);
    moveOnToNextLevel();
    setButtonInteractable(true);
    // The "CONGRATULATION !" pop-up belongs to the shared pop-up service, which the game does not
    // have yet.
}

void SkipLevelOffer::moveOnToNextLevel() {
    gm_.flow().unlockNextLevel();
    Progress().AddCash(kSkipCoins);
    EG_SaveLoad::SaveProgress();
    Session().isLevelSelection1 = 1;
    gm_.flow().loadSceneAsync("MainMenu");
    Click();
}

void SkipLevelOffer::loading() {
    setFaces(false, true, false);
}

void SkipLevelOffer::failed() {
    setFaces(true, false, true);
    setButtonInteractable(true);
}

void SkipLevelOffer::setFaces(bool normal, bool loading, bool unavailable) {
    vt::GameObject* button = watchrewardBtn.get();
    if (!button) return;
    const bool shown[] = {normal, loading, unavailable};
    for (int face : {kNormal, kLoading, kUnavailable})
        if (button->transform().childCount() > face)
            button->transform().GetChild(face)->gameObject().SetActive(shown[face]);
}

void SkipLevelOffer::setButtonInteractable(bool on) {
    if (vt::GameObject* button = watchrewardBtn.get())
        SetInteractable(button->GetComponent<vt::Button>(), on);
}

} // namespace vantorra
