#pragma once

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"

#include <vector>

namespace vantorra {

// A particle effect whose particles push the bodies they hit, each by ten times its velocity.
class CheckFireEffect : public vt::Component, public vt::ParticleCollisionReceiver {
    VT_COMPONENT(CheckFireEffect)
public:
    static constexpr float kPush = 10;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void OnParticleCollision(vt::GameObject& other) override;

    vt::Ref<vt::ParticleSystem> part;
    std::vector<vt::ParticleCollisionEvent> collisionEvents;
};

} // namespace vantorra
