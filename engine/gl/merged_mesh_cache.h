#pragma once

#include "engine/core/color.h"
#include "engine/gl/material_look.h"
#include "engine/gl/mesh_cache.h"
#include "engine/gl/texture_cache.h"

#include <glm/vec2.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

namespace vt {
class Material;
class Texture;
} // namespace vt

namespace vt::gl {

// GPU copies of static scenery meshes with their sub-meshes joined: the sub-meshes whose materials
// share a look, a main texture and its placement become one part, each material's colour baked
// into its vertices, so a tile of the world with a dozen materials is drawn in two or three draws
// instead of a dozen. A copy is rebuilt when the mesh or any of its materials changes.
class MergedMeshCache {
public:
    struct Group {
        MaterialLook look;
        const Material* material = nullptr; // the first material of the group: texture and placement
    };
    // What the joined copy took from a material.
    struct Baked {
        Color color;
        const Texture* texture = nullptr;
        glm::vec2 offset{0.0f}, scale{1.0f};
        MaterialLook look;
        friend bool operator==(const Baked&, const Baked&) = default;
        static Baked Of(const Material* material);
    };
    struct Entry {
        MeshCache::Entry mesh; // parts parallel to groups
        std::vector<Group> groups;
        std::vector<const Material*> materials;
        std::vector<unsigned> materialVersions;
        std::vector<Baked> baked;
    };

    // Null for an empty mesh. Materials are parallel to the sub-meshes (missing ones draw plain).
    const Entry* get(const std::shared_ptr<Mesh>& mesh, const std::vector<const Material*>& materials,
                     TextureCache& textures);
    void sweep();
    std::size_t size() const { return entries_.size(); }
    std::size_t gpuBytes() const;

private:
    // Whether the copy still shows the mesh and its materials. A material that changed without
    // changing what was baked (a colour set again to its value each frame) keeps the copy.
    static bool current(Entry& entry, const std::shared_ptr<Mesh>& mesh,
                        const std::vector<const Material*>& materials);
    void build(const Mesh& mesh, TextureCache& textures, Entry& entry);
    std::unordered_map<const Mesh*, std::unique_ptr<Entry>> entries_;
};

} // namespace vt::gl
