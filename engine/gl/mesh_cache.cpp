/*
 * Keeps one GPU copy of each mesh it is asked for, with one part per sub-mesh so that parts and
 * materials can be matched by position. get uploads a mesh on first use and again when its version
 * changes, reusing the entry and its buffers. The cache does not keep meshes alive; sweep drops
 * the entries whose mesh is gone.
 */
#include "engine/gl/mesh_cache.h"

#include "engine/core/log.h"

namespace vt::gl {

const MeshCache::Entry* MeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    auto& slot = entries_[mesh.get()];
    // A new mesh may reuse the address of one that is gone: compare the owner too.
    if (!slot || slot->source.lock() != mesh) slot = std::make_unique<Entry>();
    // The test for empty parts makes a new entry upload even when its initial version happens to
    // equal the mesh's.
    if (slot->version != mesh->version() || slot->parts.empty()) {
        slot->source = mesh;
        slot->version = mesh->version();
        upload(*mesh, *slot);
    }
    return slot->parts.empty() ? nullptr : slot.get();
}

void MeshCache::upload(const Mesh& mesh, Entry& entry) {
    const std::size_t n = mesh.positions.size();
    std::vector<Vertex> vertices(n);
    std::vector<bool> translucentVertex(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        v.position = mesh.positions[i];
        // Normals, UVs and colours may be shorter than the positions; vertices beyond their end
        // keep the defaults of Vertex.
        if (i < mesh.normals.size()) v.normal = mesh.normals[i];
        if (i < mesh.uvs.size()) v.uv = mesh.uvs[i];
        if (i < mesh.colors.size()) {
            const Color& c = mesh.colors[i];
            v.color = PackColor(c.r, c.g, c.b, c.a);
            translucentVertex[i] = c.a < 0.99f;
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    bool faulty = false;
    entry.parts.clear();
    std::vector<Mesh::SubMesh> ranges = mesh.subMeshes;
    if (ranges.empty()) ranges.push_back({0, static_cast<std::uint32_t>(mesh.indices.size())});
    for (const Mesh::SubMesh& range : ranges) {
        Part part;
        part.firstIndex = static_cast<std::uint32_t>(indices.size());
        // The sum is made in size_t so that it cannot wrap at 32 bits, then cut to the indices
        // that exist.
        const std::size_t end =
            std::min<std::size_t>(mesh.indices.size(), std::size_t(range.firstIndex) + range.indexCount);
        for (std::size_t i = range.firstIndex; i + 3 <= end; i += 3) {
            std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            if (a >= n || b >= n || c >= n) {
                faulty = true;
                continue;
            }
            indices.insert(indices.end(), {a, b, c});
            // One see-through corner is enough to mark the whole part translucent.
            part.translucent =
                part.translucent || translucentVertex[a] || translucentVertex[b] || translucentVertex[c];
        }
        part.indexCount = static_cast<std::uint32_t>(indices.size()) - part.firstIndex;
        // The part is added even when it has no triangles, because leaving it out would shift
        // later parts against their materials.
        entry.parts.push_back(part);
    }
    if (faulty)
        Log::Warning("mesh '" + mesh.name() + "': triangles with indices beyond its vertices are skipped");
    if (indices.empty()) {
        entry.parts.clear();
        return;
    }
    entry.gpu.upload(vertices, indices);
}

void MeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An expired source means the last owner let go of the mesh; erasing the entry releases
        // its GPU buffers.
        if (it->second->source.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

std::size_t MeshCache::gpuBytes() const {
    std::size_t total = 0;
    for (const auto& [mesh, entry] : entries_)
        total += entry->gpu.byteSize();
    return total;
}

} // namespace vt::gl
