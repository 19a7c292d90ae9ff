/*
 * Reports one batch of particle hits to the receiver components of both objects, the particle
 * system's own first, and gives each the other object.
 */
#include "engine/physics/particle_collision.h"

#include "engine/core/world.h"

namespace vt {
namespace {
void NotifyReceivers(GameObject& target, GameObject& other,
                     const std::vector<ParticleCollisionEvent>& events) {
    // A handler may change the object's component list, so the loop walks a copy taken beforehand;
    // a Ref that yields null fails the cast and is skipped.
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : target.components())
        snapshot.emplace_back(c.get());
    for (const Ref<Component>& ref : snapshot) {
        Component* c = ref.get();
        auto* receiver = dynamic_cast<ParticleCollisionReceiver*>(c);
        if (!receiver || !c->isActiveAndEnabled()) continue;
        World::Guarded(*c, "OnParticleCollision", [&] { receiver->OnParticleCollision(other, events); });
    }
}
} // namespace

void DeliverParticleCollisions(GameObject& particleSystem, GameObject& hitObject,
                               const std::vector<ParticleCollisionEvent>& events) {
    if (events.empty()) return;
    NotifyReceivers(particleSystem, hitObject, events);
    NotifyReceivers(hitObject, particleSystem, events);
}

} // namespace vt
