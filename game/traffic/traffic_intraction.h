#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vt {
class AudioSource;
class ParticleSystem;
} // namespace vt

namespace vantorra {

// On a scripted car: when the player's bus runs into it, an angry face rises over it and it honks
// at the game-sound volume.
class Traffic_Intraction : public vt::Component {
    VT_COMPONENT(Traffic_Intraction)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnCollisionEnter(const vt::Collision& collision) override;

    vt::Ref<vt::ParticleSystem> AngryEmoji;
    vt::Ref<vt::AudioSource> audioSource;
};

} // namespace vantorra
