/*
 * Turns particle hits into pushes on the struck object's rigidbody; an object without one is left
 * alone. Start falls back to the particle system on the same object when no part was assigned.
 */
#include "game/rules/check_fire_effect.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace vantorra {

void CheckFireEffect::Fields(vt::FieldVisitor& f) {
    f("part", part);
}

void CheckFireEffect::Start() {
    if (!part) part = GetComponent<vt::ParticleSystem>();
}

void CheckFireEffect::OnParticleCollision(vt::GameObject& other) {
    auto* body = other.GetComponent<vt::Rigidbody>();
    if (!part || !body) return;
    // Replaced on each call, so the list holds the events of the latest struck object.
    collisionEvents = part->GetCollisionEvents(other);
    for (const vt::ParticleCollisionEvent& event : collisionEvents)
        body->AddForce(event.velocity * kPush);
}

VT_REGISTER_COMPONENT(CheckFireEffect)

} // namespace vantorra
