/*
 * Moves the wiper blades by a phase that Update advances with game time and AngleAt turns into an
 * angle.
 */
#include "game/vehicle/wiper_sweep.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

namespace vantorra {

void WiperSweep::Fields(vt::FieldVisitor& f) {
    f("blades", blades);
    f("sweepSeconds", sweepSeconds);
    f("sweepAngle", sweepAngle);
}

float WiperSweep::AngleAt(float phase, float sweepAngle) {
    // The blade slows to rest at both ends: with 95 degrees, phase 0 gives 0, 0.25 gives 47.5, 0.5
    // gives 95 and 1 gives 0 again.
    return sweepAngle * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * phase));
}

void WiperSweep::Update() {
    const auto* animator = GetComponent<vt::Animator>();
    const bool on = animator && animator->GetBool("on");
    if (!on && phase_ == 0) return;
    phase_ += vt::Time::deltaTime() / std::max(sweepSeconds, 0.1f);
    // While on, the overshoot carries into the next sweep (1.03 becomes 0.03); once off, exactly 0
    // parks the blades and lets the test above skip later frames.
    if (phase_ >= 1) phase_ = on ? phase_ - std::floor(phase_) : 0;
    const float angle = AngleAt(phase_, sweepAngle);
    for (const auto& blade : blades)
        if (blade)
            blade->transform().setLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}

VT_REGISTER_COMPONENT(WiperSweep)

} // namespace vantorra
