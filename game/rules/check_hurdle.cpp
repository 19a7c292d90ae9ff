/*
 * Casts a ray straight ahead on each physics step and triggers the headlights when it meets the
 * hurdle layer within Distance. Missing lights or horn are simply skipped.
 */
#include "game/rules/check_hurdle.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace vantorra {

void CheckHurdle::Fields(vt::FieldVisitor& f) {
    f("Distance", Distance);
}

void CheckHurdle::Start() {
    HornSound = GetComponent<vt::AudioSource>();
    if (HornSound) HornSound->volume = kHornVolume;
    HeadLights = GetComponent<vt::Animator>();
    // Drawn once, so a vehicle stays a honker or a silent one for good; the draw gives 1, 2 or 3,
    // and 1 honks.
    r = vt::Random::Range(1, 4);
}

void CheckHurdle::FixedUpdate() {
    vt::RaycastHit hit;
    if (!vt::Physics::Raycast(transform().position(), transform().forward(), hit, Distance,
                              1 << kHurdleLayer))
        return;
    if (HeadLights) HeadLights->SetTrigger("Dipper");
    if (r == 1 && HornSound) HornSound->Play();
}

VT_REGISTER_COMPONENT(CheckHurdle)

} // namespace vantorra
