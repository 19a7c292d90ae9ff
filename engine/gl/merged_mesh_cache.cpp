/*
 * Joins the sub-meshes of a mesh into as few parts as their materials allow and keeps the result
 * on the GPU. get looks the mesh up by address, asks current whether the stored copy still holds,
 * and otherwise has build make a new one from scratch. Each entry remembers the material versions
 * and the values baked from them, which is what current compares against. Entries of destroyed
 * meshes stay until sweep removes them.
 */
#include "engine/gl/merged_mesh_cache.h"

#include "engine/render/material.h"

#include <glm/vec2.hpp>

#include <algorithm>

namespace vt::gl {
namespace {

// What decides whether two sub-meshes can share a draw.
struct GroupKey {
    // Colour is left out of the key because it is baked into the vertices; materials that differ
    // just in tint can therefore share a part.
    MaterialLook look;
    GLuint texture;
    glm::vec2 offset, scale;
    friend bool operator==(const GroupKey&, const GroupKey&) = default;
};

} // namespace

const MergedMeshCache::Entry* MergedMeshCache::get(const std::shared_ptr<Mesh>& mesh,
                                                   const std::vector<const Material*>& materials,
                                                   TextureCache& textures) {
    if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    auto& slot = entries_[mesh.get()];
    if (!slot || !current(*slot, mesh, materials)) {
        // A fresh entry replaces the old one, so pointers handed out earlier for this mesh become
        // invalid here.
        slot = std::make_unique<Entry>();
        slot->mesh.source = mesh;
        slot->mesh.version = mesh->version();
        slot->materials = materials;
        for (const Material* m : materials) {
            // The 0 for a missing material is a placeholder that keeps this list parallel to the
            // materials; current skips null materials.
            slot->materialVersions.push_back(m ? m->version() : 0);
            slot->baked.push_back(Baked::Of(m));
        }
        build(*mesh, textures, *slot);
    }
    // An entry without parts is still kept, so a mesh with no usable triangles is not built again
    // on each call.
    return slot->mesh.parts.empty() ? nullptr : slot.get();
}

MergedMeshCache::Baked MergedMeshCache::Baked::Of(const Material* material) {
    if (!material) return {};
    // Vertex alpha is not considered here, hence the false: it belongs to the mesh, whose own
    // version covers it.
    return {material->color(), material->mainTexture().get(), material->mainTextureOffset(),
            material->mainTextureScale(), MaterialLook::Of(material, false)};
}

bool MergedMeshCache::current(Entry& entry, const std::shared_ptr<Mesh>& mesh,
                              const std::vector<const Material*>& materials) {
    // A new mesh may reuse the address of one that is gone: compare the owner too.
    if (entry.mesh.source.lock() != mesh || entry.mesh.version != mesh->version()) return false;
    // Equal lists also have equal lengths, which makes the index below valid for the stored
    // versions and baked values.
    if (entry.materials != materials) return false;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const Material* m = materials[i];
        if (!m || m->version() == entry.materialVersions[i]) continue;
        if (!(Baked::Of(m) == entry.baked[i])) return false;
        // Remembering the new version spares the comparison of baked values next time.
        entry.materialVersions[i] = m->version();
    }
    return true;
}

void MergedMeshCache::build(const Mesh& mesh, TextureCache& textures, Entry& entry) {
    const std::size_t n = mesh.positions.size();
    std::vector<Mesh::SubMesh> ranges = mesh.subMeshes;
    // A mesh without sub-meshes is treated as one range over its whole index list, drawn with the
    // first material.
    if (ranges.empty()) ranges.push_back({0, static_cast<std::uint32_t>(mesh.indices.size())});

    // Each sub-mesh gets its own copy of the vertices it uses, coloured by its material.
    std::vector<GroupKey> keys;
    std::vector<std::vector<std::uint32_t>> groupIndices;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> remap(n);
    for (std::size_t s = 0; s < ranges.size(); ++s) {
        const Material* material = s < entry.materials.size() ? entry.materials[s] : nullptr;
        const Color tint = material ? material->color() : Color::White();
        // The map is cleared for each sub-mesh because the tint differs: a vertex used by two
        // sub-meshes is stored twice, once in each colour. UINT32_MAX marks a vertex not copied
        // yet.
        std::fill(remap.begin(), remap.end(), UINT32_MAX);
        std::vector<std::uint32_t> indices;
        bool translucent = false;
        const std::size_t end = std::min<std::size_t>(mesh.indices.size(), std::size_t(ranges[s].firstIndex) +
                                                                               ranges[s].indexCount);
        // An incomplete triangle at the end is dropped: a range of 7 indices gives two triangles
        // and ignores the last index.
        for (std::size_t i = ranges[s].firstIndex; i + 3 <= end; i += 3) {
            const std::uint32_t tri[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
            if (tri[0] >= n || tri[1] >= n || tri[2] >= n) continue;
            for (std::uint32_t v : tri) {
                if (remap[v] == UINT32_MAX) {
                    remap[v] = static_cast<std::uint32_t>(vertices.size());
                    Vertex out;
                    out.position = mesh.positions[v];
                    if (v < mesh.normals.size()) out.normal = mesh.normals[v];
                    if (v < mesh.uvs.size()) out.uv = mesh.uvs[v];
                    const Color c = v < mesh.colors.size() ? mesh.colors[v] : Color::White();
                    // Tests the vertex alpha before tinting; the material's own alpha is judged in
                    // MaterialLook::Of.
                    translucent = translucent || c.a < 0.99f;
                    out.color = PackColor(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
                    vertices.push_back(out);
                }
                indices.push_back(remap[v]);
            }
        }
        // A sub-mesh without usable triangles makes no group, so parts do not line up with the
        // mesh's sub-meshes, just with groups.
        if (indices.empty()) continue;
        const GroupKey key{MaterialLook::Of(material, translucent),
                           material ? textures.textureFor(material->mainTexture().get()) : textures.white(),
                           material ? material->mainTextureOffset() : glm::vec2(0.0f),
                           material ? material->mainTextureScale() : glm::vec2(1.0f)};
        // Groups keep the order in which their keys first appear, and equal ones need not be
        // neighbours: keys A, B, A give group A with sub-meshes 0 and 2, then group B.
        auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end()) {
            keys.push_back(key);
            groupIndices.emplace_back();
            entry.groups.push_back({key.look, material});
            found = keys.end() - 1;
        }
        auto& into = groupIndices[static_cast<std::size_t>(found - keys.begin())];
        into.insert(into.end(), indices.begin(), indices.end());
    }
    std::vector<std::uint32_t> indices;
    // Lays the groups end to end in one index buffer. Groups of 6 and 9 indices become parts
    // starting at 0 and 6.
    for (std::size_t g = 0; g < groupIndices.size(); ++g) {
        MeshCache::Part part;
        part.firstIndex = static_cast<std::uint32_t>(indices.size());
        part.indexCount = static_cast<std::uint32_t>(groupIndices[g].size());
        part.translucent = entry.groups[g].look.blended;
        indices.insert(indices.end(), groupIndices[g].begin(), groupIndices[g].end());
        entry.mesh.parts.push_back(part);
    }
    if (indices.empty()) {
        entry.mesh.parts.clear();
        entry.groups.clear();
        return;
    }
    entry.mesh.gpu.upload(vertices, indices);
}

void MergedMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Erasing the entry also destroys its GpuMesh and so frees the GL buffers, which needs a
        // current context.
        if (it->second->mesh.source.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

std::size_t MergedMeshCache::gpuBytes() const {
    std::size_t total = 0;
    for (const auto& [mesh, entry] : entries_)
        total += entry->mesh.gpu.byteSize();
    return total;
}

} // namespace vt::gl
