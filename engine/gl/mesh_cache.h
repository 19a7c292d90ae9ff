#pragma once

#include "engine/gl/gpu_mesh.h"
#include "engine/render/mesh.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace vt::gl {

// The GPU copies of the meshes in use, refreshed when a mesh's version changes and released once
// the mesh itself is gone.
class MeshCache {
public:
    struct Part {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        bool translucent = false; // some vertex colour is see-through: drawn blended
    };
    struct Entry {
        std::weak_ptr<Mesh> source;
        unsigned version = 0;
        GpuMesh gpu;
        std::vector<Part> parts;
    };

    // Null for an empty mesh.
    const Entry* get(const std::shared_ptr<Mesh>& mesh);
    // Forgets meshes that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }
    std::size_t gpuBytes() const;

private:
    void upload(const Mesh& mesh, Entry& entry);
    std::unordered_map<const Mesh*, std::unique_ptr<Entry>> entries_;
};

} // namespace vt::gl
