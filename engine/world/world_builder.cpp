/*
 * Builds road surfaces, markings, pavements and junctions, and assembles the finished world.
 * BuildWorld first moves the description into the result, because the road network and the
 * builders work from that copy. The surface builders add their pieces to one shared Parts, which
 * sorts them into a render mesh per material, collision meshes and the navigation input. Once the
 * last builder has run, these are moved into the result, and empty meshes are left out.
 */
#include "engine/world/world_builder.h"

#include "engine/world/road_network.h"
#include "engine/world/world_materials.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vt {
namespace world_build {
namespace {
constexpr float kKerb = 0.15f;        // pavements stand this much above the road
constexpr float kMarkingLift = 0.02f; // lane markings float above the road surface
constexpr float kMarkingWidth = 0.15f;
constexpr float kDash = 3.0f, kDashGap = 6.0f;

int RoadMaterial(RoadKind kind) {
    switch (kind) {
    case RoadKind::Highway:
        return kMaterialHighway;
    case RoadKind::Dirt:
        return kMaterialDirt;
    case RoadKind::Street:
        break;
    }
    return kMaterialStreet;
}

std::uint8_t RoadArea(RoadKind kind) {
    return kind == RoadKind::Dirt ? kNavAreaDirt : kNavAreaRoad;
}

// Parallel or zero-length vectors have no cross product to normalise, so straight up is returned
// instead of dividing by zero.
glm::vec3 UpNormal(const glm::vec3& along, const glm::vec3& right) {
    glm::vec3 n = glm::cross(along, right);
    float l = glm::length(n);
    return l > 0 ? n / l : glm::vec3(0, 1, 0);
}

// A strip on the edge between two offsets across it (right of the centre line is positive).
// Long surfaces are cut into pieces of at most this length: Bullet's contacts against long, thin
// triangles are slow (every body near one walks much of the tree) and imprecise.
constexpr float kPieceLength = 8.0f;

// A 20 m length gives ceil(20 / 8) = 3 pieces of about 6.67 m. A zero length still gives one
// piece, so callers can divide by the count.
int Pieces(float length) {
    return std::max(1, static_cast<int>(std::ceil(length / kPieceLength)));
}

// Samples the edge at evenly spaced distances and spans one quad between neighbouring samples, so
// on terrain the strip bends with the ground. The end of one piece and the start of the next come
// from the same formula, which leaves no cracks between them.
MeshData Strip(const RoadNetwork& net, int e, float from, float to, float lift, float alongStart,
               float alongEnd) {
    MeshData m;
    glm::vec3 up(0, lift, 0);
    const int pieces = Pieces(alongEnd - alongStart);
    for (int i = 0; i < pieces; ++i) {
        float s0 = alongStart + (alongEnd - alongStart) * static_cast<float>(i) / static_cast<float>(pieces);
        float s1 =
            alongStart + (alongEnd - alongStart) * static_cast<float>(i + 1) / static_cast<float>(pieces);
        glm::vec3 a = net.pointOnEdge(e, s0, from) + up, b = net.pointOnEdge(e, s1, from) + up;
        glm::vec3 c = net.pointOnEdge(e, s1, to) + up, d = net.pointOnEdge(e, s0, to) + up;
        // Taken from this piece's own slope, so shading follows the incline.
        m.addQuad(a, b, c, d, UpNormal(b - a, net.right(e)));
    }
    return m;
}

// A vertical face along the edge at an offset, from the road up by `height`, facing `facing`.
MeshData Face(const RoadNetwork& net, int e, float across, float height, const glm::vec3& facing) {
    // Uses the same piece count and distances as a Strip over the full length. The upper border of
    // a kerb face therefore meets the edge of the pavement's top point for point.
    MeshData m;
    const float length = net.trimmedLength(e);
    const int pieces = Pieces(length);
    const glm::vec3 up(0, height, 0);
    for (int i = 0; i < pieces; ++i) {
        glm::vec3 a = net.pointOnEdge(e, length * static_cast<float>(i) / static_cast<float>(pieces), across);
        glm::vec3 b =
            net.pointOnEdge(e, length * static_cast<float>(i + 1) / static_cast<float>(pieces), across);
        m.addQuad(a, b, b + up, a + up, facing);
    }
    return m;
}

// Draws the line between the two directions, then the lines between lanes of one direction, as
// offsets from the centre line. Two forward lanes and one backward lane on a 10.5 m carriageway,
// each 3.5 m wide, put the divide at -5.25 + 3.5 = -1.75 and the single lane line at 1.75.
void BuildMarkings(const RoadNetwork& net, int e, Parts& parts) {
    const RoadEdge& edge = net.world().edges[static_cast<std::size_t>(e)];
    const float half = edge.carriageway() * 0.5f;
    const float length = net.trimmedLength(e);
    const bool solidCentre = edge.kind == RoadKind::Highway;
    auto line = [&](float across, bool dashed) {
        float w = kMarkingWidth * 0.5f;
        if (!dashed) {
            // Goes straight to the render mesh, so markings take no part in collision or
            // navigation.
            parts.mesh(kMaterialMarking)
                .append(Strip(net, e, across - w, across + w, kMarkingLift, 0, length));
            return;
        }
        // Dashes start every 9 m, and one that would pass the end is dropped: a 20 m road gets
        // them at 1.5 and 10.5 m, as the next would end at 22.5 m.
        for (float s = kDash * 0.5f; s + kDash <= length; s += kDash + kDashGap)
            parts.mesh(kMaterialMarking)
                .append(Strip(net, e, across - w, across + w, kMarkingLift, s, s + kDash));
    };
    // Backward lanes lie left of the divide, forward lanes right of it.
    const float divide = -half + edge.laneWidth * static_cast<float>(edge.lanesBackward);
    // A one-way road has no divide to draw.
    if (edge.lanesForward > 0 && edge.lanesBackward > 0) line(divide, !solidCentre);
    for (int k = 1; k < edge.lanesForward; ++k)
        line(divide + edge.laneWidth * static_cast<float>(k), true);
    for (int k = 1; k < edge.lanesBackward; ++k)
        line(divide - edge.laneWidth * static_cast<float>(k), true);
}

// Makes a raised slab on both sides of the road. Only its top counts as pavement for navigation;
// the upright faces are marked as obstacles.
void BuildPavements(const RoadNetwork& net, int e, Parts& parts) {
    const RoadEdge& edge = net.world().edges[static_cast<std::size_t>(e)];
    if (edge.pavement <= 0) return;
    const float half = edge.carriageway() * 0.5f;
    const float length = net.trimmedLength(e);
    const glm::vec3 right = net.right(e), forward = net.forward(e);
    for (float side : {1.0f, -1.0f}) {
        // Mirrored by side: with a 7 m carriageway and a 2.5 m pavement the left side gets inner
        // -3.5 and outer -6. Strip's winding depends on which offset comes first, hence the min
        // and max in the next line.
        float inner = half * side, outer = (half + edge.pavement) * side;
        MeshData top = Strip(net, e, std::min(inner, outer), std::max(inner, outer), kKerb, 0, length);
        parts.add(top, kMaterialPavement, &parts.ground, kNavAreaPavement);
        parts.add(Face(net, e, inner, kKerb, -right * side), kMaterialPavement, &parts.ground, kNavAreaNone);
        parts.add(Face(net, e, outer, kKerb, right * side), kMaterialPavement, &parts.ground, kNavAreaNone);
        // The kerb across each end, where the pavement meets a junction.
        for (float at : {0.0f, length}) {
            MeshData end;
            glm::vec3 a = net.pointOnEdge(e, at, inner), b = net.pointOnEdge(e, at, outer);
            glm::vec3 up(0, kKerb, 0);
            end.addQuad(a, b, b + up, a + up, at == 0 ? -forward : forward);
            parts.add(end, kMaterialPavement, &parts.ground, kNavAreaNone);
        }
    }
}

// The triangle fan from the first corner is right only because the outline is convex. Corner
// heights come from the junction, so they follow the terrain where the node stands on it.
void BuildJunction(const RoadNetwork& net, const JunctionShape& j, Parts& parts) {
    if (j.outline.size() < 3) return;
    MeshData m;
    for (const glm::vec2& p : j.outline)
        m.addVertex({p.x, net.junctionHeight(j.node, p), p.y}, {0, 1, 0});
    // Five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (std::uint32_t i = 1; i + 1 < j.outline.size(); ++i)
        m.addTriangle(0, i, i + 1);
    parts.add(m, kMaterialJunction, &parts.ground, kNavAreaRoad);
}
} // namespace

// The reference is good only until a call with a higher material grows the vector, so use it at
// once and don't keep it. Growing can leave empty meshes in between, which BuildWorld skips.
MeshData& Parts::mesh(int material) {
    if (material < 0) material = 0;
    if (static_cast<std::size_t>(material) >= render.size())
        render.resize(static_cast<std::size_t>(material) + 1);
    MeshData& m = render[static_cast<std::size_t>(material)];
    m.material = material;
    return m;
}

void Parts::add(const MeshData& piece, int material, MeshData* collision, std::uint8_t area) {
    // Tested here because mesh() would turn a negative material into material 0.
    if (material >= 0) mesh(material).append(piece);
    if (collision) collision->append(piece);
    nav.add(piece, area);
}

// Edges cover only the stretch between their trimmed ends; the junction surfaces added afterwards
// fill the areas between those ends.
void BuildRoads(const RoadNetwork& net, Parts& parts) {
    const WorldDescription& world = net.world();
    for (std::size_t i = 0; i < world.edges.size(); ++i) {
        const int e = static_cast<int>(i);
        const RoadEdge& edge = world.edges[i];
        const float half = edge.carriageway() * 0.5f;
        MeshData surface = Strip(net, e, -half, half, 0, 0, net.trimmedLength(e));
        parts.add(surface, RoadMaterial(edge.kind), &parts.ground, RoadArea(edge.kind));
        BuildMarkings(net, e, parts);
        BuildPavements(net, e, parts);
    }
    for (const JunctionShape& j : net.junctions())
        BuildJunction(net, j, parts);
}

std::vector<std::uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& polygon) {
    // Ear clipping; the polygon may wind either way.
    const std::size_t n = polygon.size();
    std::vector<std::uint32_t> result;
    if (n < 3) return result;
    // Twice the signed area, of which only the sign is used. Doubles keep it dependable when large
    // coordinates nearly cancel out.
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 &a = polygon[i], &b = polygon[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    std::vector<std::uint32_t> ring(n);
    // Puts the ring into the order with positive area, which the corner test below relies on. A
    // square listed the other way round becomes 3, 2, 1, 0.
    for (std::size_t i = 0; i < n; ++i)
        ring[i] = static_cast<std::uint32_t>(area > 0 ? i : n - 1 - i);
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::size_t guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            std::uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                          ic = ring[(i + 1) % ring.size()];
            const glm::vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            // Zero is skipped too: a corner on a straight line would make an ear without area.
            if (cross(a, b, c) <= 0) continue; // reflex corner
            bool inside = false;
            for (std::uint32_t k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                const glm::vec2& p = polygon[k];
                // A point on the triangle's border counts as inside, so an ear that touches
                // another corner is not cut.
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            // Counter-clockwise in (x, z) faces down; store the ear reversed so it faces up.
            result.insert(result.end(), {ia, ic, ib});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The ring has shifted, so the search starts again from its first corner.
            break;
        }
        if (!clipped) break; // degenerate outline: leave the rest open
    }
    // The loop stops at three corners, which form the last triangle. A square 0, 1, 2, 3 gives (3,
    // 1, 0) as its first ear and (1, 3, 2) here.
    if (ring.size() == 3) result.insert(result.end(), {ring[0], ring[2], ring[1]});
    return result;
}

} // namespace world_build

// Null when nothing was built with this material. The mesh stays owned by this world.
const MeshData* BuiltWorld::findMesh(int material) const {
    for (const auto& m : meshes)
        if (m->material == material) return m.get();
    return nullptr;
}

std::shared_ptr<BuiltWorld> BuildWorld(WorldDescription description) {
    auto out = std::make_shared<BuiltWorld>();
    out->description = std::move(description);
    // Taken after the move, as the network keeps a reference to this description.
    const WorldDescription& world = out->description;
    world_build::Parts parts;
    RoadNetwork network(world);
    world_build::BuildTerrain(world, parts, *out);
    world_build::BuildRoads(network, parts);
    world_build::BuildBlocks(world, parts);
    out->lanes = world_build::BuildLanes(network);
    for (MeshData& m : parts.render) {
        if (m.empty()) continue;
        m.name = "World " + std::to_string(m.material);
        out->meshes.push_back(std::make_shared<MeshData>(std::move(m)));
    }
    parts.ground.name = "World ground";
    parts.buildings.name = "World buildings";
    // The pointer stays null when there is nothing to collide with, so users must check it.
    if (!parts.ground.empty()) out->groundCollision = std::make_shared<MeshData>(std::move(parts.ground));
    if (!parts.buildings.empty())
        out->buildingCollision = std::make_shared<MeshData>(std::move(parts.buildings));
    out->navInput = std::move(parts.nav);
    return out;
}

} // namespace vt
