#pragma once

#include "engine/core/engine.h"

namespace vt {

// Owns the render content of a run: clears the libraries of materials, meshes and textures when an
// engine starts, reads the scene sections "materials", "renderTextures" and "renderSettings", and
// puts the render settings back to their defaults when a scene unloads.
//   "renderTextures": { "Minimap": { "width": 512, "height": 512 } }
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    void sceneUnloading() override;
};

} // namespace vt
