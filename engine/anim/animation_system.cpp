/*
 * On each update, moves animators, then animations, then particle systems forward by the frame's
 * time, taking game or real time per instance where the type offers the choice.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace vt {

VT_REGISTER_SYSTEM(AnimationSystem)

namespace {
// Visits the enabled instances of a type, each guarded so that a fault in one spares the others.
template <class T, class F> void AdvanceAll(F&& advance) {
    T::Instances::ForEachLive([&](T& c) { World::Guarded(c, "animation", [&] { advance(c); }); });
}
} // namespace

AnimationSystem::AnimationSystem(Engine& engine)
    : picturesUnseen_(engine.options().headless && !engine.options().keepUndrawnPoses) {
    // Both caches are static and outlive an engine, so a new engine empties them and reads content
    // afresh.
    AnimationClip::ClearLibrary();
    Animator::ClearControllerCache();
}

void AnimationSystem::update() {
    const float game = Time::deltaTime(), real = Time::unscaledDeltaTime();
    AdvanceAll<Animator>([&](Animator& a) {
        // Set before Advance so that animators enabled since the last frame have it too.
        a.setPicturesUnseen(picturesUnseen_);
        a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? real : game);
    });
    AdvanceAll<Animation>([&](Animation& a) { a.Advance(game); });
    AdvanceAll<ParticleSystem>([&](ParticleSystem& p) { p.Advance(p.useUnscaledTime ? real : game); });
}

} // namespace vt
