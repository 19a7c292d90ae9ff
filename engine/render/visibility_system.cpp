/*
 * Works out which renderers the cameras can see and tells their components when that changes.
 * CollectViews copies each camera's frustum and mask into one shared list that SeenByViews reads,
 * so it has to run first. Update tests the renderers and stores the new answers, then sends the
 * callbacks in a second pass.
 */
#include "engine/render/visibility_system.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <memory>
#include <vector>

namespace vt {

VT_REGISTER_SYSTEM(VisibilitySystem)

namespace {

struct CameraView {
    Frustum frustum;
    int mask;
};

std::vector<CameraView>& Views() {
    static std::vector<CameraView> views;
    return views;
}

void CollectViews(const std::vector<Camera*>& cameras) {
    auto& views = Views();
    views.clear();
    for (const Camera* c : cameras)
        views.push_back({c->frustum(), c->cullingMask});
}

bool SeenByViews(const Renderer& r) {
    const int layer = r.gameObject().layer();
    // A layer outside 0 to 31 gets no bit, so no camera sees it. Layer 5 gives 32, which a mask of
    // 33 (layers 0 and 5) lets through.
    const int bit = layer >= 0 && layer < 32 ? (1 << layer) : 0;
    const Bounds& box = r.bounds();
    for (const CameraView& v : Views())
        if ((v.mask & bit) && v.frustum.Intersects(box)) return true;
    return false;
}

// The renderers whose object listens for visibility calls, in the order of Renderer::All(), kept
// while no renderer joins or leaves and no object's components change.
const std::vector<Renderer*>& ListeningRenderers() {
    struct Cache {
        std::uint64_t renderers = ~0ull, components = ~0ull;
        std::vector<Renderer*> listening;
    };
    static Cache cache;
    const std::uint64_t renderers = Renderer::Instances::Generation();
    const std::uint64_t components = GameObject::ComponentsGeneration();
    if (cache.renderers != renderers || cache.components != components) {
        cache.listening.clear();
        for (Renderer* r : Renderer::All())
            if (r->gameObject().hasVisibilityListener()) cache.listening.push_back(r);
        cache.renderers = renderers;
        cache.components = components;
    }
    return cache.listening;
}

void Notify(Renderer& r, bool visible) {
    // A snapshot: a callback may add or remove components.
    std::vector<std::pair<Component*, std::shared_ptr<Lifetime>>> targets;
    for (const auto& c : r.gameObject().components())
        targets.emplace_back(c.get(), c->lifetime());
    for (auto& [c, life] : targets) {
        // The lifetime is tested before the component is touched, as an earlier callback may have
        // destroyed it.
        if (!life->alive || !c->isActiveAndEnabled()) continue;
        if (visible)
            World::Guarded(*c, "OnBecameVisible", [c] { c->OnBecameVisible(); });
        else
            World::Guarded(*c, "OnBecameInvisible", [c] { c->OnBecameInvisible(); });
    }
}

} // namespace

VisibilitySystem::VisibilitySystem(Engine& engine) : headless_(engine.options().headless) {}

// Overwrites the shared view list but leaves the renderer's stored visibility alone.
bool VisibilitySystem::VisibleToAny(const Renderer& renderer, const std::vector<Camera*>& cameras) {
    CollectViews(cameras);
    return SeenByViews(renderer);
}

void VisibilitySystem::Update(bool listenersOnly) {
    CollectViews(Camera::Registered());
    struct Change {
        Renderer* renderer;
        std::shared_ptr<Lifetime> life;
        bool visible;
    };
    // Callbacks wait until the loop ends: they may enable, disable or destroy renderers, which
    // would change the list being walked. Each change holds a lifetime so that a renderer
    // destroyed by an earlier callback is skipped.
    std::vector<Change> changes;
    for (Renderer* r : listenersOnly ? ListeningRenderers() : Renderer::All()) {
        bool visible = SeenByViews(*r);
        if (visible == r->isVisible()) continue;
        r->setVisible(visible);
        changes.push_back({r, r->lifetime(), visible});
    }
    for (const Change& c : changes)
        if (c.life->alive) Notify(*c.renderer, c.visible);
}

} // namespace vt
