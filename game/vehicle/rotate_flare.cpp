/*
 * Spins up to two beams in opposite directions, scaled by frame time so that the pace doesn't
 * depend on the frame rate.
 */
#include "game/vehicle/rotate_flare.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace vantorra {

void RotateFlare::Fields(vt::FieldVisitor& f) {
    f("flares", flares);
}

void RotateFlare::Update() {
    const float dt = vt::Time::deltaTime();
    // Degrees per second: 360 / 2.5 = 144 for the first, -360 / 4.5 = -80 for the second.
    const float perSecond[] = {360 / kFirstTurnSeconds, -360 / kSecondTurnSeconds};
    for (std::size_t i = 0; i < flares.size() && i < 2; ++i)
        if (flares[i]) flares[i]->transform().Rotate({0, 0, perSecond[i] * dt}, true);
}

VT_REGISTER_COMPONENT(RotateFlare)

} // namespace vantorra
