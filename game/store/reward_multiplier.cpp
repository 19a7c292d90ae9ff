/*
 * Runs a timed offer in which each drained bar lowers the multiplier. startMultiplyer rests the
 * bars and sets `i` to the last one; Lerping drains bar `i`, and the end of the drain calls Next,
 * which lowers the multiplier, steps `i` down and schedules Lerping again, or closes the panel.
 * Consent to a video pauses the drain: a grant pays and closes the panel, a failure resumes the
 * drain. The panel must be active first, then Reset, then startMultiplyer.
 */
#include "game/store/reward_multiplier.h"

#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/menu/popup_panel.h"
#include "game/store/reward_offer.h"

namespace vantorra {

namespace {

constexpr float kRestScale = 0.9f;
constexpr float kFocusScale = 1.1f;

std::string MultiplierText(int multiplier) {
    return std::to_string(multiplier) + "x";
}

} // namespace

void RewardMultiplier::Fields(vt::FieldVisitor& f) {
    f("fillBar", fillBar);
    f("multiplyerText", multiplyerText);
    f("smoothness", smoothness);
    f("watchrewardBtn", watchrewardBtn);
}

// Kills the drain and the frame's growth, and cancels scheduled calls, so that no late Lerping or
// Next acts on an offer that has ended. `amount` must return to the base here because a grant
// multiplies it in place.
void RewardMultiplier::Reset() {
    filllerp.Kill();
    filllerpscale.Kill();
    CancelInvoke();
    multiplyer = kFirstMultiplier;
    amount = kBaseAmount;
    if (multiplyerText) multiplyerText->setText(MultiplierText(multiplyer));
}

void RewardMultiplier::startMultiplyer() {
    for (auto& bar : fillBar)
        if (bar) restBar(*bar);
    // Bars drain from the last index downward; with five bars the first is bar 4, at 5x.
    i = static_cast<int>(fillBar.size()) - 1;
    // Hides the "EARNED" face that an earlier grant may have left showing.
    reward_offer::SetFace(watchrewardBtn, reward_offer::kGranted, false);
    reward_offer::SetPressable(watchrewardBtn, true);
    Invoke(VT_OP(RewardMultiplier, Lerping), kStartDelay);
}

void RewardMultiplier::Lerping() {
    vt::Image* bar = At(fillBar, i);
    // An empty slot is passed over at once, but still costs its multiplier step.
    if (!bar) {
        Next();
        return;
    }
    setOutline(*bar, true);
    scaleFrame(*bar, kFocusScale, 0.3f, &filllerpscale);
    if (multiplyerText) {
        vt::Transform& t = multiplyerText->transform();
        // Pulses the multiplier text, up to 1.1 in 0.2 s and then back to 0.9.
        vt::Tween::Scale(t, kFocusScale, 0.2f).SetEase(vt::Ease::Linear).SetLink(*this).OnComplete([&t] {
            vt::Tween::Scale(t, {kRestScale, kRestScale, 1}, 0.2f).SetEase(vt::Ease::InCubic);
        });
    }
    bar->setFillAmount(1);
    vt::Ref<RewardMultiplier> self(this);
    // `smoothness` is the length of the drain, so a larger value gives the player longer at each
    // multiplier.
    filllerp = vt::Tween::Fill(*bar, 0, static_cast<float>(smoothness))
                   .SetEase(vt::Ease::Linear)
                   .SetLink(*this)
                   .OnComplete([self] {
                       // The component may be gone when the drain ends, so the callback holds a
                       // Ref and tests it.
                       if (!self) return;
                       vt::Log::Trace("complete");
                       self->Next();
                   });
}

// Ends one bar's turn. With five bars: after bar 4 the multiplier is 4 and bar 3 is next, after
// bar 3 it is 3, after bar 2 it is 2, and after bar 1 the offer closes.
void RewardMultiplier::Next() {
    if (vt::Image* bar = At(fillBar, i)) scaleFrame(*bar, kRestScale, 0.3f, nullptr);
    // Closing at index 1 makes 2x the last offer; going on would offer 1x on bar 0.
    if (i < 2) {
        Reset();
        Disable();
        return;
    }
    if (vt::Image* bar = At(fillBar, i)) setOutline(*bar, false);
    if (multiplyerText) multiplyerText->setText(MultiplierText(i));
    // The drained bar's index is the new multiplier, so this must come before `i` steps down.
    multiplyer = i;
    --i;
    Invoke(VT_OP(RewardMultiplier, Lerping), kStepDelay);
}

// Rests the bars as well as hiding the panel, so they are full and unlit when it is next shown.
void RewardMultiplier::Disable() {
    gameObject().SetActive(false);
    for (auto& bar : fillBar)
        if (bar) restBar(*bar);
}

// The bar is not paused here, only after the player agrees.
void RewardMultiplier::WatchvideoClaimReward() {
    reward_offer::AskConsent(reward_offer::Call(*this, &RewardMultiplier::WatchvideoClaimRewardConcent));
    Click();
}

// A paused drain cannot complete and call Next, so the multiplier it was showing is the one the
// grant uses.
void RewardMultiplier::WatchvideoClaimRewardConcent() {
    // Paused before the request: the ad front may answer at once.
    reward_offer::SetPressable(watchrewardBtn, false);
    filllerp.Pause();
    reward_offer::ShowVideo(reward_offer::Call(*this, &RewardMultiplier::GiveSequenceReward),
                            reward_offer::Call(*this, &RewardMultiplier::LoadingSequenceReward),
                            reward_offer::Call(*this, &RewardMultiplier::FailSequenceReward));
}

void RewardMultiplier::LoadingSequenceReward() {
    reward_offer::SetFaces(watchrewardBtn, false, true, false);
}

void RewardMultiplier::FailSequenceReward() {
    reward_offer::SetFaces(watchrewardBtn, true, false, true);
    reward_offer::SetPressable(watchrewardBtn, true);
    LogBoth("RewardMultiplier", "Rewards_Multiplier_Fail");
    // Continues the paused drain from where it stopped, so a failed video costs no offer time.
    filllerp.Play();
}

void RewardMultiplier::GiveSequenceReward() {
    // From here `amount` is the full payment, 1000 times 4 being 4000, and the texts and log below
    // read it. Reset must therefore stay after them, as it puts the base amount back.
    amount *= multiplyer;
    Progress().AddCash(amount);
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->hud().refreshCoinTotal();
    reward_offer::SetFaceText(watchrewardBtn, reward_offer::kGranted, std::to_string(amount) + " : EARNED");
    EG_SaveLoad::SaveProgress();
    reward_offer::SetPressable(watchrewardBtn, true);
    reward_offer::SetFaces(watchrewardBtn, true, false, false);
    reward_offer::SetFace(watchrewardBtn, reward_offer::kGranted, true);
    LogBoth("RewardMultiplier", "Rewards_Multiplier" + std::to_string(amount));
    reward_offer::Congratulate("You have earned a bundle of " + std::to_string(amount) + " coin",
                               Popup_Panel::Coins);
    Reset();
    Disable();
}

void RewardMultiplier::restBar(vt::Image& bar) {
    bar.setFillAmount(1);
    setOutline(bar, false);
    // The scale belongs to the bar's parent, the frame, so the whole framed bar grows and shrinks.
    if (vt::Transform* frame = bar.transform().parent()) frame->setLocalScale({kRestScale, kRestScale, 1});
}

void RewardMultiplier::setOutline(vt::Image& bar, bool on) {
    if (auto* outline = bar.GetComponent<vt::Outline>()) outline->setEnabled(on);
}

void RewardMultiplier::scaleFrame(vt::Image& bar, float scale, float seconds, vt::Tween* handle) {
    vt::Transform* frame = bar.transform().parent();
    if (!frame) return;
    vt::Tween tween =
        vt::Tween::Scale(*frame, {scale, scale, 1}, seconds).SetEase(vt::Ease::OutBack).SetLink(*this);
    // Lerping passes a handle so that Reset can kill the growth; Next passes null and lets the
    // shrink run out by itself.
    if (handle) *handle = tween;
}

VT_REGISTER_COMPONENT(RewardMultiplier, [](vt::Operations<RewardMultiplier>& ops) {
    ops("Reset", &RewardMultiplier::Reset);
    ops("startMultiplyer", &RewardMultiplier::startMultiplyer);
    ops("WatchvideoClaimReward", &RewardMultiplier::WatchvideoClaimReward);
    ops("Disable", &RewardMultiplier::Disable);
    ops("Lerping", &RewardMultiplier::Lerping);
    ops("Next", &RewardMultiplier::Next);
});

} // namespace vantorra
