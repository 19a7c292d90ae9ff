#pragma once

#include "engine/nav/nav_mesh_input.h"
#include "engine/physics/terrain_collider.h"
#include "engine/traffic/lane_graph.h"
#include "engine/world/mesh_data.h"
#include "engine/world/world_description.h"

#include <memory>
#include <string>
#include <vector>

namespace vt {

class NavMeshData;
class RoadNetwork;

// Everything a world description turns into when its scene loads.
struct BuiltWorld {
    WorldDescription description;
    // For drawing: one mesh per material.
    std::vector<std::shared_ptr<const MeshData>> meshes;
    // Static collision: roads, junctions, pavements and block ground; building walls and roofs.
    std::shared_ptr<const MeshData> groundCollision;
    std::shared_ptr<const MeshData> buildingCollision;
    std::shared_ptr<const HeightField> terrain; // null without terrain
    glm::vec3 terrainOrigin{0.0f};
    NavMeshInput navInput;
    LaneGraph lanes;
    std::string hash; // of the description; keys the navigation mesh cache
    std::shared_ptr<NavMeshData> navMesh;

    const MeshData* findMesh(int material) const;
};

// Builds meshes, collision data, navigation input and traffic lanes (not the navigation mesh).
std::shared_ptr<BuiltWorld> BuildWorld(WorldDescription description);

namespace world_build {
// Accumulates what the parts of the builder make.
struct Parts {
    std::vector<MeshData> render; // indexed by material, grown on demand
    MeshData ground, buildings;
    NavMeshInput nav;

    MeshData& mesh(int material);
    // Adds a surface to the render mesh of its material (none if negative), to a collision mesh
    // (if given) and to the navigation input (kNavAreaNone marks it as an obstacle).
    void add(const MeshData& piece, int material, MeshData* collision, std::uint8_t area);
};

void BuildRoads(const RoadNetwork& network, Parts& parts);
void BuildBlocks(const WorldDescription& world, Parts& parts);
void BuildTerrain(const WorldDescription& world, Parts& parts, BuiltWorld& out);
LaneGraph BuildLanes(const RoadNetwork& network);
// Triangles covering a simple polygon (x, z), facing up; indices into the polygon.
std::vector<std::uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& polygon);
} // namespace world_build

} // namespace vt
