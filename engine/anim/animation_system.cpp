#include "engine/anim/animation_system.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <memory>

namespace vt {

VT_REGISTER_SYSTEM(AnimationSystem, 500)

namespace {
// Calls into a snapshot, skipping components that went away or were switched off meanwhile.
template <class T, class F> void ForEachLive(const std::vector<T*>& registry, F&& f) {
    std::vector<std::pair<T*, std::shared_ptr<Lifetime>>> snapshot;
    snapshot.reserve(registry.size());
    for (T* c : registry)
        snapshot.emplace_back(c, c->lifetime());
    for (auto& entry : snapshot) {
        T* c = entry.first;
        if (entry.second->alive && c->isActiveAndEnabled()) World::Guarded(*c, "animation", [&] { f(*c); });
    }
}
} // namespace

AnimationSystem::AnimationSystem(Engine&) {
    AnimationClip::ClearLibrary();
    Animator::ClearControllerCache();
}

void AnimationSystem::update() {
    const float game = Time::deltaTime(), real = Time::unscaledDeltaTime();
    ForEachLive(Animator::All(), [&](Animator& a) {
        a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? real : game);
    });
    ForEachLive(Animation::All(), [&](Animation& a) { a.Advance(game); });
    ForEachLive(ParticleSystem::All(),
                [&](ParticleSystem& p) { p.Advance(p.useUnscaledTime ? real : game); });
}

} // namespace vt
