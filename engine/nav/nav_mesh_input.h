#pragma once

#include <cstdint>
#include <vector>

namespace vt {

struct MeshData;

// Area types of the navigation mesh; a query's area mask has bit n set for area n.
enum NavArea : std::uint8_t {
    kNavAreaNone = 0, // not walkable: solid geometry that blocks (walls, roofs)
    kNavAreaRoad = 1,
    kNavAreaPavement = 2,
    kNavAreaDirt = 3,
    kNavAreaGround = 4, // terrain and walkable open ground
};

// Triangles the navigation mesh is built from, each with its area.
struct NavMeshInput {
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<std::uint8_t> areas;

    std::size_t vertexCount() const { return vertices.size() / 3; }
    std::size_t triangleCount() const { return areas.size(); }
    void add(const MeshData& mesh, std::uint8_t area);
    void bounds(float min[3], float max[3]) const;
};

} // namespace vt
