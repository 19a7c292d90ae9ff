/*
 * Turns the blocks of a world description into meshes: a raised slab per block, with buildings
 * extruded from their footprints on top of it. BuildBlocks takes the slab's height from the ground
 * below, gathers the listed buildings and those Fill lays out, and adds walls and a flat roof for
 * both kinds. One random generator per block serves the fill and the colours of buildings without
 * a material, so the order of the draws decides how a block looks.
 */
#include "engine/world/world_builder.h"
#include "engine/world/world_materials.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <random>

namespace vt::world_build {
namespace {

// Shoelace sum: positive when the points run counter-clockwise in (x, z), negative the other way
// round. Walls needs the sign alone.
double SignedArea(const std::vector<glm::vec2>& polygon) {
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area * 0.5;
}

// The flat top of a polygon at height y, facing up.
MeshData Cap(const std::vector<glm::vec2>& polygon, float y) {
    MeshData m;
    for (const glm::vec2& p : polygon)
        m.addVertex({p.x, y, p.y}, {0, 1, 0});
    m.indices = TriangulatePolygon(polygon);
    return m;
}

// The walls around a polygon from `bottom` to `top`, facing outwards.
MeshData Walls(const std::vector<glm::vec2>& polygon, float bottom, float top) {
    MeshData m;
    const bool counterClockwise = SignedArea(polygon) > 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        glm::vec2 e = b - a;
        // Repeated points make an edge too short to normalize.
        if (glm::length(e) < 1e-4f) continue;
        // A quarter turn clockwise points out of a counter-clockwise outline: the edge (1, 0)
        // along the bottom of a square gives (0, -1). The other winding needs the opposite turn.
        glm::vec2 out = glm::normalize(counterClockwise ? glm::vec2(e.y, -e.x) : glm::vec2(-e.y, e.x));
        m.addQuad({a.x, bottom, a.y}, {b.x, bottom, b.y}, {b.x, top, b.y}, {a.x, top, a.y},
                  {out.x, 0, out.y});
    }
    return m;
}

std::vector<glm::vec2> Rect(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

// Rows of buildings along the long sides of the block's bounding box.
std::vector<BuildingDescription> Fill(const BlockDescription& block, const BuildingFill& fill,
                                      std::mt19937& random) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& p : block.outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo += fill.setback;
    hi -= fill.setback;
    std::vector<BuildingDescription> result;
    const bool alongX = hi.x - lo.x >= hi.y - lo.y;
    const float length = alongX ? hi.x - lo.x : hi.y - lo.y;
    const float width = alongX ? hi.y - lo.y : hi.x - lo.x;
    // An empty outline ends here too, as lo is then still above hi.
    if (length < 2 || width < 2) return result;
    // Two rows fit when at least 6 is left for the depth of each beside the gap.
    const bool twoRows = width >= 12 + fill.gap;
    float depth = twoRows ? (width - fill.gap) * 0.5f : width;
    if (fill.depth > 0) depth = std::min(depth, fill.depth);
    // n lots have n - 1 gaps, hence the extra gap in the sum. A length of 100 with lots of 18 and
    // gaps of 4 gives 104 / 22 = 4.7, so 5 lots, each (100 - 16) / 5 = 16.8 wide.
    const int lots = std::max(1, static_cast<int>(std::round((length + fill.gap) / (fill.lot + fill.gap))));
    const float lotWidth = (length - fill.gap * static_cast<float>(lots - 1)) / static_cast<float>(lots);
    std::uniform_real_distribution<float> height(fill.minHeight, fill.maxHeight);
    for (int row = 0; row < (twoRows ? 2 : 1); ++row)
        for (int lot = 0; lot < lots; ++lot) {
            float a0 = (alongX ? lo.x : lo.y) + static_cast<float>(lot) * (lotWidth + fill.gap),
                  a1 = a0 + lotWidth;
            // The second row is measured back from the far edge, so a depth capped by fill.depth
            // widens the space between the rows and not the setback.
            float b0 = row == 0 ? (alongX ? lo.y : lo.x) : (alongX ? hi.y : hi.x) - depth, b1 = b0 + depth;
            BuildingDescription b;
            b.footprint = alongX ? Rect(a0, b0, a1, b1) : Rect(b0, a0, b1, a1);
            b.height = height(random);
            b.material = kMaterialBuilding + static_cast<int>(random() % kBuildingColorCount);
            result.push_back(std::move(b));
        }
    return result;
}

} // namespace

void BuildBlocks(const WorldDescription& world, Parts& parts) {
    for (std::size_t i = 0; i < world.blocks.size(); ++i) {
        const BlockDescription& block = world.blocks[i];
        glm::vec2 centroid(0.0f);
        for (const glm::vec2& p : block.outline)
            centroid += p / static_cast<float>(block.outline.size());
        // One height sample, at the mean of the corners, serves the whole block, so its top is
        // level even on a slope.
        const float base = world.groundHeight(centroid.x, centroid.y);
        const float top = base + block.height;
        parts.add(Cap(block.outline, top), kMaterialBlock, &parts.ground,
                  block.walkable ? kNavAreaGround : kNavAreaNone);
        if (block.height > 0)
            parts.add(Walls(block.outline, base, top), kMaterialBlock, &parts.ground, kNavAreaNone);

        // Seeding by block index keeps a change inside one block from altering the others;
        // inserting or reordering blocks does alter those that move.
        std::mt19937 random(world.seed * 7919u + static_cast<std::uint32_t>(i));
        std::vector<BuildingDescription> buildings = block.buildings;
        if (block.fill) {
            auto filled = Fill(block, *block.fill, random);
            buildings.insert(buildings.end(), filled.begin(), filled.end());
        }
        for (const BuildingDescription& b : buildings) {
            // Fill has made its draws by now, so adding or changing a fill also recolours the
            // listed buildings that have no material.
            int material = b.material >= 0
                               ? b.material
                               : kMaterialBuilding + static_cast<int>(random() % kBuildingColorCount);
            parts.add(Walls(b.footprint, top, top + b.height), material, &parts.buildings, kNavAreaNone);
            parts.add(Cap(b.footprint, top + b.height), material, &parts.buildings, kNavAreaNone);
        }
    }
}

} // namespace vt::world_build
