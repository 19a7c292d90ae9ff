/*
 * Spins a wheel by one equal turn per running frame.
 */
#include "game/vehicle/wheel_rotation.h"

#include "engine/core/time.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void WheelRotation::Fields(vt::FieldVisitor& f) {
    f("speed", speed);
}

void WheelRotation::Update() {
    // The turn does not depend on frame time, so without this a paused game would still spin the
    // wheel.
    if (vt::Time::timeScale() == GameManagerU::ZeroTime) return;
    transform().Rotate({-400.0f * speed, 0, 0});
}

VT_REGISTER_COMPONENT(WheelRotation)

} // namespace vantorra
