/*
 * Turns the terrain's grid of height samples into a render mesh, walkable ground and a height
 * field for physics. Each sample becomes one vertex and each cell two triangles; the same heights
 * then go into the height field, so drawing and collision share one source. Without terrain
 * nothing is added.
 */
#include "engine/world/world_builder.h"
#include "engine/world/world_materials.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace vt::world_build {

void BuildTerrain(const WorldDescription& world, Parts& parts, BuiltWorld& out) {
    if (!world.terrain) return;
    const TerrainDescription& t = *world.terrain;
    MeshData m;
    for (int row = 0; row <= t.rows; ++row)
        for (int column = 0; column <= t.columns; ++column) {
            // Clamped so that border vertices, whose neighbours would lie outside the grid, read
            // the border sample instead.
            auto h = [&](int c, int r) {
                return t.sample(std::clamp(c, 0, t.columns), std::clamp(r, 0, t.rows));
            };
            glm::vec3 normal =
                glm::normalize(glm::vec3(h(column - 1, row) - h(column + 1, row), 2 * t.cellSize,
                                         h(column, row - 1) - h(column, row + 1)));
            m.addVertex({t.origin.x + static_cast<float>(column) * t.cellSize, t.sample(column, row),
                         t.origin.y + static_cast<float>(row) * t.cellSize},
                        normal);
        }
    // Split each cell along the same diagonal as the physics height field.
    const auto stride = static_cast<std::uint32_t>(t.columns + 1);
    for (int row = 0; row < t.rows; ++row)
        for (int column = 0; column < t.columns; ++column) {
            // With 3 columns the stride is 4, so row 1, column 2 gives a = 6 and the triangles (6,
            // 10, 7) and (7, 10, 11).
            std::uint32_t a = static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
            m.addTriangle(a, a + stride, a + 1);
            m.addTriangle(a + 1, a + stride, a + stride + 1);
        }
    // No collision mesh: physics gets the height field below.
    parts.add(m, kMaterialTerrain, nullptr, kNavAreaGround);

    auto field = std::make_shared<HeightField>();
    field->columns = t.columns;
    field->rows = t.rows;
    field->cellSize = t.cellSize;
    field->heights = t.heights;
    out.terrain = field;
    out.terrainOrigin = {t.origin.x, 0, t.origin.y};
}

} // namespace vt::world_build
