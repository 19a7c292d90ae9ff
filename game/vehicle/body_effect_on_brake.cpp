/*
 * Passes a stop of the bus on to the body's animator as a trigger, "Brake" or "BackBrake", and
 * does nothing while no animator is set.
 */
#include "game/vehicle/body_effect_on_brake.h"

#include "engine/anim/animator.h"

namespace vantorra {

void BodyEffectOnBrake::Fields(vt::FieldVisitor& f) {
    f("body", body);
}

void BodyEffectOnBrake::enableAnimator() {
    if (body) body->SetTrigger("Brake");
}

void BodyEffectOnBrake::enableBackAnimator() {
    if (body) body->SetTrigger("BackBrake");
}

VT_REGISTER_COMPONENT(BodyEffectOnBrake)

} // namespace vantorra
