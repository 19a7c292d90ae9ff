/*
 * Opens a group of barriers while anything tagged Player is inside the trigger and closes them
 * when the last such collider has left.
 */
#include "game/rules/barrier_opener.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/audio/sound_manager.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

void BarrierOpener::Fields(vt::FieldVisitor& f) {
    f("barriers", barriers);
    f("count", count);
}

void BarrierOpener::OnTriggerEnter(vt::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Counts colliders, not visits: with two Player colliders the first entry opens the barriers
    // and only the second exit closes them.
    if (inside_++ == 0) setClosed(false);
}

void BarrierOpener::OnTriggerExit(vt::Collider& other) {
    // An exit with no counted entry is ignored, so the count cannot drop below zero.
    if (!other.gameObject().CompareTag("Player") || inside_ == 0) return;
    if (--inside_ == 0) setClosed(true);
}

// Each barrier's arm swings up (or down) with the barrier's clunk.
void BarrierOpener::setClosed(bool closed) {
    for (const auto& barrier : barriers) {
        if (!barrier) continue;
        auto* animator = barrier->GetComponent<vt::Animator>();
        if (!animator) continue;
        animator->SetBool("close", closed);
        // Opening also enables the animator; closing leaves its enabled state as it is.
        if (!closed) animator->setEnabled(true);
        PlayBarrierSound();
    }
}

void BarrierOpener::PlayBarrierSound() {
    const GameManagerU* gm = GameManagerU::instance.get();
    if (SoundManager* sounds = gm ? gm->SoundsManager.get() : nullptr) sounds->BarrierSound();
}

VT_REGISTER_COMPONENT(BarrierOpener)

} // namespace vantorra
