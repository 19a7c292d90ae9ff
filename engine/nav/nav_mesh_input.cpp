/*
 * Gathers meshes into one triangle soup with an area per triangle, and measures its extent.
 */
#include "engine/nav/nav_mesh_input.h"

#include "engine/world/mesh_data.h"

#include <algorithm>

namespace vt {

void NavMeshInput::add(const MeshData& mesh, std::uint8_t area) {
    // Taken before the vertices are appended: with 4 already stored, this mesh's index 0 becomes
    // 4.
    const int base = static_cast<int>(vertexCount());
    for (const glm::vec3& p : mesh.positions)
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    // Left-over indices are dropped: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k)
            triangles.push_back(base + static_cast<int>(mesh.indices[i + static_cast<std::size_t>(k)]));
        areas.push_back(area);
    }
}

void NavMeshInput::bounds(float min[3], float max[3]) const {
    for (int k = 0; k < 3; ++k) {
        // Starts from the first vertex; with no vertices both corners are zero.
        min[k] = vertices.empty() ? 0 : vertices[static_cast<std::size_t>(k)];
        max[k] = min[k];
    }
    for (std::size_t i = 0; i < vertices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], vertices[i + static_cast<std::size_t>(k)]);
            max[k] = std::max(max[k], vertices[i + static_cast<std::size_t>(k)]);
        }
}

} // namespace vt
