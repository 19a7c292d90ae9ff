/*
 * Offers a coin bundle for a rewarded video and moves on to the next bundle after each grant. A
 * press asks for consent, Consented requests the video, and the outcome arrives in one of three
 * callbacks. `index` and `amount` hold the current step; UpdateRward alone changes them, at start
 * and again shortly after a payment, so a failed video leaves the same bundle on offer.
 */
#include "game/store/multiple_reward.h"

#include "engine/core/operation_name.h"
#include "engine/ui/text.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/menu/menu_manager.h"
#include "game/store/reward_offer.h"
#include "game/store/store_manager.h"

namespace vantorra {

void MultipleReward::Fields(vt::FieldVisitor& f) {
    f("rewardCount", rewardCount);
    f("rewardAmount", rewardAmount);
    f("congratsText", congratsText);
    f("congratsPanel", congratsPanel);
    f("watchrewardBtn", watchrewardBtn);
}

void MultipleReward::Start() {
    UpdateRward();
}

void MultipleReward::UpdateRward() {
    // `index` starts at 0, so the first call gives step 1. After step 3 the sum 4 exceeds kSteps
    // and wraps to 1, so the amounts run 2000, 4000, 6000, 2000.
    index = index + 1 > kSteps ? 1 : index + 1;
    amount = kStepCoins * index;
    if (rewardCount) rewardCount->setText(std::to_string(index) + "/3");
    if (rewardAmount) rewardAmount->setText("$" + std::to_string(amount));
}

void MultipleReward::NewRewardVideoForSequenceReward() {
    reward_offer::AskConsent(reward_offer::Call(*this, &MultipleReward::Consented));
    Click();
}

// The button is locked before the request, so a second press cannot ask for another video; the
// grant and the failure both unlock it.
void MultipleReward::Consented() {
    reward_offer::SetPressable(watchrewardBtn, false);
    reward_offer::ShowVideo(reward_offer::Call(*this, &MultipleReward::GiveSequenceReward),
                            reward_offer::Call(*this, &MultipleReward::LoadingSequenceReward),
                            reward_offer::Call(*this, &MultipleReward::FailSequenceReward));
}

void MultipleReward::LoadingSequenceReward() {
    reward_offer::SetFaces(watchrewardBtn, false, true, false);
}

void MultipleReward::FailSequenceReward() {
    reward_offer::SetFaces(watchrewardBtn, true, false, true);
    reward_offer::SetPressable(watchrewardBtn, true);
    LogBoth("Inapp", "InnAppStore_Rewars_Fail");
}

void MultipleReward::GiveSequenceReward() {
    // Every text and the log below read `amount`, which must stay unchanged until they are done;
    // that is why the step advances in a delayed call at the end.
    Progress().AddCash(amount);
    if (MenuManager* menu = MenuManager::instance.get()) menu->UpdateCashText();
    if (StoreManager* store = StoreManager::instance.get())
        if (store->TotalCash) store->TotalCash->setText(std::to_string(Progress().TotalCash));
    reward_offer::SetFaceText(watchrewardBtn, reward_offer::kGranted, std::to_string(amount) + " : EARNED");
    if (congratsText)
        congratsText->setText("A big congrats to you on acquiring $" + std::to_string(amount) + "!");
    SetShown(congratsPanel, true);
    // Saved after the cash is added, so the payment is part of what is written.
    EG_SaveLoad::SaveProgress();
    reward_offer::SetPressable(watchrewardBtn, true);
    reward_offer::SetFaces(watchrewardBtn, true, false, false);
    // SetFaces covers only the first three faces, so the granted one needs its own call.
    reward_offer::SetFace(watchrewardBtn, reward_offer::kGranted, true);
    LogBoth("Inapp", "InnAppStore_Rewars" + std::to_string(amount));
    // The wait leaves the paid step on the labels for a second before the next one replaces it.
    Invoke(VT_OP(MultipleReward, UpdateRward), kNextStepDelay);
}

VT_REGISTER_COMPONENT(MultipleReward, [](vt::Operations<MultipleReward>& ops) {
    ops("UpdateRward", &MultipleReward::UpdateRward);
    ops("NewRewardVideoForSequenceReward", &MultipleReward::NewRewardVideoForSequenceReward);
})

} // namespace vantorra
