/*
 * Runs the gift offer in steps: GIftReward asks for consent, GIftRewardConcent starts the video,
 * GiveReward records the gift as earned, and ClaimBUtton pays the coins and closes the panel after
 * a delay. A stored preference marks an earned gift that is not yet claimed, so it outlasts the
 * panel, and OnEnable offers the claim again.
 */
#include "game/store/gift.h"

#include "engine/anim/animator.h"
#include "engine/core/operation_name.h"
#include "engine/io/preferences.h"
#include "engine/ui/text.h"
#include "game/core/eg_save_load.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"
#include "game/store/reward_offer.h"
#include "game/store/store_manager.h"

namespace vantorra {

void Gift::Fields(vt::FieldVisitor& f) {
    f("animmatedGiftbox", animmatedGiftbox);
    f("rewardBtn", rewardBtn);
    f("claimBtn", claimBtn);
    f("closeBtn", closeBtn);
}

void Gift::OnEnable() {
    SetShown(closeBtn, true);
    reward_offer::SetFace(rewardBtn, reward_offer::kUnavailable, false);
    unclaimAvailable = vt::Preferences::GetInt(PreferenceKeys::UnclaimAvailable);
    // An earned gift waits: the player claims it before anything else.
    if (unclaimAvailable == 1) {
        SetShown(rewardBtn, false);
        SetShown(closeBtn, false);
        SetShown(claimBtn, true);
    }
}

// Only a claimed gift resets the box and the reward button. Otherwise OnEnable sets the buttons
// from the stored flag next time.
void Gift::OnDisable() {
    if (!claimed) return;
    setBoxOpen(false);
    SetShown(rewardBtn, true);
    claimed = false;
}

void Gift::setBoxOpen(bool open) {
    if (animmatedGiftbox)
        if (auto* animator = animmatedGiftbox->GetComponent<vt::Animator>())
            animator->SetBool("reward", open);
}

void Gift::GIftReward() {
    reward_offer::AskConsent(reward_offer::Call(*this, &Gift::GIftRewardConcent));
    Click();
}

void Gift::GIftRewardConcent() {
    setBoxOpen(false);
    reward_offer::SetPressable(rewardBtn, false);
    reward_offer::ShowVideo(reward_offer::Call(*this, &Gift::GiveReward),
                            reward_offer::Call(*this, &Gift::LoadingReward),
                            reward_offer::Call(*this, &Gift::FaildLoading));
    Click();
}

void Gift::LoadingReward() {
    reward_offer::SetFaces(rewardBtn, false, true, false);
}

// Undoes the block that GIftRewardConcent put on the button, so the player can try the video
// again.
void Gift::FaildLoading() {
    reward_offer::SetFaces(rewardBtn, true, false, true);
    reward_offer::SetPressable(rewardBtn, true);
}

void Gift::GiveReward() {
    // The video only earns the gift; no coins are paid until the claim. Storing the flag here
    // keeps the gift if the panel closes first.
    vt::Preferences::SetInt(PreferenceKeys::UnclaimAvailable, 1);
    unclaimAvailable = 1;
    SetShown(rewardBtn, false);
    SetShown(claimBtn, true);
    SetShown(closeBtn, false);
    reward_offer::SetFaces(rewardBtn, true, false, false);
    reward_offer::SetPressable(rewardBtn, true);
}

void Gift::ClaimBUtton() {
    Progress().AddCash(kCoins);
    // Saved before the flag is cleared below, so the gift is not marked as claimed until its coins
    // have been handed to the save.
    EG_SaveLoad::SaveProgress();
    if (MenuManager* menu = MenuManager::instance.get()) menu->UpdateCashText();
    if (StoreManager* store = StoreManager::instance.get())
        if (store->TotalCash) store->TotalCash->setText(std::to_string(Progress().TotalCash));
    setBoxOpen(true);
    // Close switches the object off a little later, and OnDisable then reads this to shut the box
    // and bring the reward button back.
    claimed = true;
    SetShown(claimBtn, false);
    reward_offer::SetFace(rewardBtn, reward_offer::kUnavailable, false);
    vt::Preferences::SetInt(PreferenceKeys::UnclaimAvailable, 0);
    unclaimAvailable = 0;
    Click();
    Invoke(VT_OP(Gift, Close), kCloseSeconds);
}

void Gift::Close() {
    gameObject().SetActive(false);
}

VT_REGISTER_COMPONENT(Gift, [](vt::Operations<Gift>& ops) {
    ops("GIftReward", &Gift::GIftReward);
    ops("ClaimBUtton", &Gift::ClaimBUtton);
    ops("Close", &Gift::Close);
})

} // namespace vantorra
