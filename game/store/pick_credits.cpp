/*
 * Runs a credit station that pays on touch and then rests. `timedelasy` is the switch between the
 * two states: while it is false Intract accepts a touch, and while it is true Intract ignores
 * touches and Update counts `timeRemaining` down. When the time is used up, rearm puts the station
 * back in its starting state. The multiplier panel opens from a delayed call after the payment.
 */
#include "game/store/pick_credits.h"

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/core/eg_save_load.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/store/pick_up_feedback.h"
#include "game/store/reward_multiplier.h"

#include <algorithm>
#include <cstdio>

namespace vantorra {

void PickCredits::Fields(vt::FieldVisitor& f) {
    f("enableColor", enableColor);
    f("disabledColor", disabledColor);
    f("meshRendrer", meshRendrer);
    f("credits", credits);
    f("totalTime", totalTime);
    f("tx", tx);
    f("canvas", canvas);
    f("partical", partical);
}

void PickCredits::Start() {
    SetShown(canvas, false);
    if (tx) tx->setText(std::to_string(credits));
    // Filled in advance, since Intract does not set it: the first countdown starts from here and
    // later ones from rearm.
    timeRemaining = static_cast<float>(totalTime);
    setColor(enableColor);
}

std::string PickCredits::CountdownText(float seconds) {
    // Fractions are cut off and negative times read as zero. For 3725.9 s the whole part is 3725,
    // giving 1 hour, 2 minutes and 5 seconds: "01:02:05".
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void PickCredits::Update() {
    if (!timedelasy) return;
    if (timeRemaining > 0) {
        // Stops at exactly zero, so the display shows "00:00:00" for a frame; the next Update then
        // rearms the station.
        timeRemaining = std::max(0.0f, timeRemaining - vt::Time::deltaTime());
        if (tx) tx->setText(CountdownText(timeRemaining));
        return;
    }
    vt::Log::Trace("Timer has ended!");
    rearm();
}

void PickCredits::Intract(std::int32_t, bool) {
    if (timedelasy) return;
    vt::Log::Trace("picable credits");
    // Set before paying, so another touch during the rest is turned away above.
    timedelasy = true;
    SetShown(canvas, true);
    pick_up::PayCoins(credits);
    if (GameManagerU* gm = GameManagerU::instance.get()) {
        SetShown(gm->pickableCredits, true);
        StartCoroutine(HideNoticeLater(gm->pickableCredits), "HideNoticeLater");
    }
    setColor(disabledColor);
    // PayCoins does not save, so the new total is written here.
    EG_SaveLoad::SaveProgress();
    setColliderOn(false);
    pick_up::PlayPickSound();
    if (partical) partical->Play();
    Invoke(VT_OP(PickCredits, OpenMultiplier), kMultiplierDelay);
}

// The notice is taken by value because the coroutine outlives the call that started it; a
// reference could dangle by the time the wait ends.
vt::Task PickCredits::HideNoticeLater(vt::Ref<vt::GameObject> notice) {
    co_await vt::WaitReal(kNoticeSeconds);
    SetShown(notice, false);
}

void PickCredits::OpenMultiplier() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm || !gm->rewardMultiplyer) return;
    // Shown first: a hidden panel could not schedule its first bar.
    gm->rewardMultiplyer->SetActive(true);
    if (auto* multiplier = gm->rewardMultiplyer->GetComponent<RewardMultiplier>()) {
        // Reset stops whatever is left of an earlier offer, including its pending calls, before a
        // new one starts. In the other order it would cancel the start just scheduled.
        multiplier->Reset();
        multiplier->startMultiplyer();
    }
}

// Undoes what Intract changed and refills the time, so the next touch gets a full countdown.
void PickCredits::rearm() {
    timeRemaining = static_cast<float>(totalTime);
    SetShown(canvas, false);
    timedelasy = false;
    setColliderOn(true);
    setColor(enableColor);
    if (tx) tx->setText(std::to_string(credits));
}

void PickCredits::setColor(const vt::Color& color) {
    if (!meshRendrer) return;
    if (vt::Material* material = meshRendrer->material()) material->setColor(color);
}

void PickCredits::setColliderOn(bool on) {
    if (auto* collider = GetComponent<vt::Collider>()) collider->setEnabled(on);
}

VT_REGISTER_COMPONENT(PickCredits, [](vt::Operations<PickCredits>& ops) {
    ops("OpenMultiplier", &PickCredits::OpenMultiplier);
})

} // namespace vantorra
