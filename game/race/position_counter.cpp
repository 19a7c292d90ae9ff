/*
 * Decides a race by the order in which vehicles enter the trigger. Start resets the shared count
 * and takes the bus and banners from the game manager, and OnTriggerEnter then sorts contacts by
 * tag into the player's or the opponents' path. The player's arrival turns the count into an
 * outcome and starts the matching coroutine. Update holds the bus for as long as the win coroutine
 * leaves stop set.
 */
#include "game/race/position_counter.h"

#include "engine/audio/audio_source.h"
#include "engine/core/operation_name.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

#include <algorithm>

namespace vantorra {

std::int32_t PositionCounter::FinishCounter = 0;

namespace {

// The object that stands for a whole vehicle: the one with its body, else the collider's own.
const vt::GameObject& VehicleOf(vt::Collider& collider) {
    // Colliders that share a body resolve to the same object here, which is what lets
    // opponentArrived recognise a vehicle by one instance id.
    if (vt::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

bool Tagged(vt::Collider& collider, std::string_view tag) {
    // The tag may sit on the collider's own object or on the vehicle's, so either one is enough.
    return collider.gameObject().CompareTag(tag) || VehicleOf(collider).CompareTag(tag);
}

} // namespace

void PositionCounter::Start() {
    // The count is static and outlives the component, so without this reset arrivals from an
    // earlier race would push the player down the order.
    FinishCounter = 0;
    zone_ = GetComponent<vt::BoxCollider>();
    if (GameManagerU* gm = GameManagerU::instance.get()) {
        YouWon = gm->youWon;
        YouLose = gm->youLos;
        TempPlayer = gm->setup().bus();
        player_ = BusControls::Of(TempPlayer.get());
    }
}

void PositionCounter::OnTriggerEnter(vt::Collider& other) {
    // Once the outcome has left Racing, contacts from the player's other colliders are dropped
    // here and cannot raise the count again.
    if (outcome_ != Outcome::Racing) return;
    if (Tagged(other, "Player"))
        playerArrived();
    else if (Tagged(other, "AI"))
        opponentArrived(VehicleOf(other));
}

void PositionCounter::opponentArrived(const vt::GameObject& opponent) {
    // An opponent counts once, however many of its colliders cross the line.
    if (std::find(opponentsIn_.begin(), opponentsIn_.end(), opponent.instanceId()) != opponentsIn_.end())
        return;
    opponentsIn_.push_back(opponent.instanceId());
    ++FinishCounter;
}

void PositionCounter::playerArrived() {
    ++FinishCounter;
    GameManagerU* gm = GameManagerU::instance.get();
    if (gm) gm->hud().setControlsShown(false);
    // The count already includes the player, so it is the player's place: no earlier arrival gives
    // 1 and a win, one opponent already in gives 2 and a loss.
    if (FinishCounter == 1) {
        outcome_ = Outcome::Won;
        stop = true;
        StartCoroutine(WinSequence(), VT_OP(PositionCounter, WinSequence));
    } else if (FinishCounter == 2) {
        outcome_ = Outcome::Lost;
        if (gm) SetShown(gm->GamePlayPanel, false);
        StartCoroutine(LoseSequence(), VT_OP(PositionCounter, LoseSequence));
    }
    // The race is decided: nothing further is counted.
    if (zone_) zone_->setEnabled(false);
}

void PositionCounter::Update() {
    if (stop) holdPlayer();
}

void PositionCounter::holdPlayer() {
    // Repeated on each frame while stop is set, so speed or throttle written elsewhere in between
    // is overridden again.
    player_.setSpeed(0);
    player_.setHandbrakeInput(1);
    player_.setThrottleInput(0);
    player_.setEngineRunning(false);
    player_.slowBy(0.0001f);
}

void PositionCounter::slide(vt::RectTransform* banner, bool up) {
    if (!banner) return;
    vt::Tween move = up ? vt::Tween::AnchorPosY(*banner, kBannerGoneY, kSlideSeconds)
                        : vt::Tween::AnchorPosX(*banner, 0, kSlideSeconds);
    move.SetEase(vt::Ease::Linear).SetUpdate(true).SetLink(banner->gameObject());
}

vt::Task PositionCounter::WinBanner() {
    slide(YouWon.get(), false);
    // The wait includes the slide in: 0.3 + 2 = 2.3 s, which leaves the banner at rest for two
    // full seconds.
    co_await vt::WaitReal(kSlideSeconds + kBannerSeconds);
    slide(YouWon.get(), true);
}

vt::Task PositionCounter::WinSequence() {
    co_await vt::WaitReal(kHoldSeconds);
    // Ends the per-frame hold before the bus is made kinematic below, so holdPlayer no longer
    // writes to it from then on.
    stop = false;
    GameManagerU* gm = GameManagerU::instance.get();
    if (gm) {
        gm->DoMoveFinishCam();
        SetShown(gm->GamePlayPanel, false);
    }
    // Started on its own instead of awaited, so the banner's run falls within the five-second
    // reward wait and does not lengthen it.
    StartCoroutine(WinBanner(), VT_OP(PositionCounter, WinBanner));
    player_.setKinematic(true);
    if (gm && gm->FireworksSounds) gm->FireworksSounds->Play();
    co_await vt::WaitReal(kRewardSeconds);
    // Looked up afresh because the manager may have gone during the wait; the pointer from before
    // the suspension must not be reused.
    if ((gm = GameManagerU::instance.get())) {
        gm->CallRewardCoroutine();
        gm->showlevelComplete();
    }
}

vt::Task PositionCounter::LoseSequence() {
    slide(YouLose.get(), false);
    // playerArrived hid the gameplay panel. It returns after 0.3 + 2 = 2.3 s, as the banner starts
    // to leave, and the failure screen follows at 2.6 s.
    co_await vt::WaitReal(kSlideSeconds + kBannerSeconds);
    if (GameManagerU* gm = GameManagerU::instance.get()) SetShown(gm->GamePlayPanel, true);
    slide(YouLose.get(), true);
    co_await vt::WaitReal(kSlideSeconds);
    if (GameManagerU* gm = GameManagerU::instance.get()) gm->showLevelFailed();
}

VT_REGISTER_COMPONENT(PositionCounter)

} // namespace vantorra
