/*
 * Turns an object in the fixed step by the same angle about each axis switched on, and not at all
 * while IsInUpdate is off.
 */
#include "game/vehicle/wheelrotate.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace vantorra {

void wheelrotate::Fields(vt::FieldVisitor& f) {
    f("Xaxis", Xaxis);
    f("Yaxis", Yaxis);
    f("Zaxis", Zaxis);
    f("IsInUpdate", IsInUpdate);
    f("speed", speed);
}

void wheelrotate::FixedUpdate() {
    if (!IsInUpdate) return;
    // Speed 90 with a fixed step of 0.02 s gives 1.8 degrees.
    const float turn = speed * vt::Time::fixedDeltaTime();
    transform().Rotate({Xaxis ? turn : 0, Yaxis ? turn : 0, Zaxis ? turn : 0});
}

VT_REGISTER_COMPONENT(wheelrotate)

} // namespace vantorra
