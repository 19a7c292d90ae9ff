/*
 * Turns the applied steering into a signalled side and blinks that side's lamps. Update feeds each
 * frame's steering to noteSteering, which times how long the wheel is held over or kept straight
 * and calls turnTo when the side must change. turnTo restarts the blink and the clip together, and
 * showLamps derives every lamp from the side and the blink time.
 */
#include "game/vehicle/bus_indicators.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/scene_helpers.h"

#include <cmath>

namespace vantorra {

void BusIndicators::Fields(vt::FieldVisitor& f) {
    f("leftLamps", leftLamps);
    f("rightLamps", rightLamps);
    f("tick", tick);
}

void BusIndicators::Update() {
    auto* vehicle = gameObject().GetComponent<vt::VehicleController>();
    if (!vehicle) return;
    // The pause and the stop scenes turn the bus's sounds off, and with them the indicators.
    if (!vehicle->busSounds()) {
        turnTo(Side::None);
        return;
    }
    noteSteering(vehicle->appliedSteer(), vt::Time::deltaTime());
}

void BusIndicators::OnDisable() {
    // Puts the lamps out and stops the clip, since no further Update would do so.
    turnTo(Side::None);
}

void BusIndicators::noteSteering(float steer, float seconds) {
    const Side toward = steer <= -kTurnSteer ? Side::Left : steer >= kTurnSteer ? Side::Right : Side::None;
    // Swinging straight from one side to the other starts the count afresh with this frame's time;
    // letting go clears it.
    heldSeconds_ = toward == Side::None ? 0 : (toward == held_ ? heldSeconds_ : 0) + seconds;
    held_ = toward;
    // Steering between 0.1 and 0.3 counts neither as a turn nor as straight, so a running
    // indicator stays on through a gentle bend.
    straightSeconds_ = std::abs(steer) < kStraightSteer ? straightSeconds_ + seconds : 0;

    // A turn to the other side takes over directly, without waiting for the first to cancel.
    // Holding the side already signalled changes nothing, and the blink runs on.
    if (held_ != Side::None && held_ != side_ && heldSeconds_ >= kTurnSeconds)
        turnTo(held_);
    else if (side_ != Side::None && straightSeconds_ >= kStraightSeconds)
        turnTo(Side::None);
    else if (side_ != Side::None)
        blinkTime_ = std::fmod(blinkTime_ + seconds, kBlinkPeriod);
    showLamps();
}

void BusIndicators::turnTo(Side side) {
    // Calling this again with the same side must not disturb the blink or the clip; Update does so
    // every frame while the sounds are off.
    if (side == side_) return;
    side_ = side;
    // Zero is the start of the lit half, so the lamps light at once. From there the time wraps at
    // 0.8 s: 0.75 + 0.1 becomes 0.05, lit again.
    blinkTime_ = 0;
    if (tick) {
        // Restarted on a change of side, so the first tick comes with the lamps lighting.
        tick->Stop();
        if (side != Side::None && tick->isActiveAndEnabled()) tick->Play();
    }
    showLamps();
}

void BusIndicators::showLamps() {
    const bool lit = lampsLit();
    for (const auto& lamp : leftLamps)
        SetShown(lamp, lit && side_ == Side::Left);
    for (const auto& lamp : rightLamps)
        SetShown(lamp, lit && side_ == Side::Right);
}

VT_REGISTER_COMPONENT(BusIndicators)

} // namespace vantorra
