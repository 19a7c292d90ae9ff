#pragma once

#include <cstddef>

namespace vt::gl {

// What the last frame cost the GPU side.
struct FrameStats {
    int drawCalls = 0;
    int sceneDrawCalls = 0; // of drawCalls, those of the cameras (the rest draw the interface)
    int triangles = 0;
    int instances = 0; // mesh instances drawn
    int culled = 0;    // renderers outside every view
    int cameras = 0;
    std::size_t gpuBytes = 0; // meshes, textures and targets held
};

} // namespace vt::gl
