#pragma once

#include "engine/core/engine.h"

namespace vt {

class Renderer;
class Camera;

// After LateUpdate: a renderer is visible when at least one enabled camera whose culling mask
// holds the renderer's layer has the renderer's box inside its view volume. A change raises
// OnBecameVisible or OnBecameInvisible on every enabled component of the renderer's object.
// A renderer that is disabled or whose object is deactivated silently counts as not visible.
// Headless, nothing draws, so only renderers whose object has a component listening for those
// calls are tested (`listenersOnly`); the others keep their last answer.
class VisibilitySystem : public EngineSystem {
public:
    explicit VisibilitySystem(Engine& engine);
    void render() override { Update(headless_); }
    static void Update(bool listenersOnly = false);
    static bool VisibleToAny(const Renderer& renderer, const std::vector<Camera*>& cameras);

private:
    bool headless_;
};

} // namespace vt
