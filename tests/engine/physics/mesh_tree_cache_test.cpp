/*
 * Checks that a collision tree written to disk and read back stands in for the one Bullet built:
 * same bounds to the bit, same ray hits, and a null result for a file that can't be used. Grid
 * makes the mesh and owns its arrays, SaveMeshTree writes the tree of a built shape, and
 * LoadCachedMeshTree makes a shape from that file and the triangles it is given. Both shapes work
 * on the same Grid, which has to outlive them.
 */
#include "engine/physics/mesh_tree_cache.h"
#include "tests/support/engine_fixture.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {
namespace {

// A bumpy grid of `cells` x `cells` squares, two triangles each, one metre apart.
struct Grid {
    explicit Grid(int cells) {
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x)
                positions.insert(positions.end(), {float(x), float((x * 7 + z * 3) % 5) * 0.1f, float(z)});
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                // a and b are neighbours along x, c and d the same two one row further in z. With
                // 12 cells a row has 13 vertices, so the second square has a = 1, b = 2, c = 14, d
                // = 15.
                const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        // Bullet keeps pointers into both vectors and copies nothing, so they must not grow after
        // this. Changing a value in place is fine as long as no shape has been built on it yet.
        triangles = std::make_unique<btTriangleIndexVertexArray>(
            triangleCount(), indices.data(), int(3 * sizeof(int)), int(positions.size() / 3),
            positions.data(), int(3 * sizeof(float)));
    }
    int triangleCount() const { return int(indices.size() / 3); }

    std::vector<float> positions;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
};

// Where downward rays over the grid first meet it: the triangle and the hit fraction of each.
std::vector<std::pair<int, float>> DownwardHits(btBvhTriangleMeshShape& shape, int cells) {
    struct First : btTriangleRaycastCallback {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        // Bullet takes the returned fraction as the new limit, so a later triangle is reported
        // only if it is nearer. The last one stored is therefore the first one the ray meets.
        btScalar reportHit(const btVector3&, btScalar fraction, int, int triangle) override {
            hit = {triangle, float(fraction)};
            return fraction;
        }
        std::pair<int, float> hit{-1, 0.0f};
    };
    std::vector<std::pair<int, float>> hits;
    for (float z = 0.3f; z < float(cells); z += 0.9f)
        for (float x = 0.2f; x < float(cells); x += 0.7f) {
            // 10 m straight down from y = 5: a height of 0 gives the fraction 0.5, a height of 0.4
            // gives 0.46.
            const btVector3 from(x, 5, z), to(x, -5, z);
            First first(from, to);
            shape.performRaycast(&first, from, to);
            hits.push_back(first.hit);
        }
    return hits;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The shape made around a tree read back has, to the bit, the bounds a shape works out for itself,
// signed zeros and repeated extremes included.
TEST(MeshTreeCache, AShapeReadBackHasTheBoundsOfTheBuiltOne) {
    TempFolder folder;
    const std::string file = folder.file("ground.tree");
    Grid grid(12);
    for (std::size_t v = 0; v < grid.positions.size(); v += 3) {
        float& y = grid.positions[v + 1];
        // The two zeros compare equal but differ in their sign bit, so which one ends up in the
        // bounds depends on the order of the comparisons. That is why the checks below compare
        // bits.
        if (y == 0.0f && (v / 3) % 2 == 1) y = -0.0f; // the lowest height, written both ways
    }
    grid.positions[3 * 5] = -0.0f; // the smallest x, both ways
    btBvhTriangleMeshShape built(grid.triangles.get(), true, true);
    ASSERT_TRUE(SaveMeshTree(built, file));

    auto loaded = LoadCachedMeshTree(*grid.triangles, grid.triangleCount(), file);
    ASSERT_NE(loaded, nullptr);
    auto bits = [](const btVector3& v) {
        return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(float(v.x())),
                                          std::bit_cast<std::uint32_t>(float(v.y())),
                                          std::bit_cast<std::uint32_t>(float(v.z()))};
    };
    EXPECT_EQ(bits(loaded->getLocalAabbMin()), bits(built.getLocalAabbMin()));
    EXPECT_EQ(bits(loaded->getLocalAabbMax()), bits(built.getLocalAabbMax()));
    btTransform at;
    at.setIdentity();
    btVector3 loadedMin, loadedMax, builtMin, builtMax;
    loaded->getAabb(at, loadedMin, loadedMax);
    built.getAabb(at, builtMin, builtMax);
    EXPECT_EQ(bits(loadedMin), bits(builtMin));
    EXPECT_EQ(bits(loadedMax), bits(builtMax));
}

TEST(MeshTreeCache, ATreeReadBackAnswersRaysAsTheBuiltOne) {
    TempFolder folder;
    // Nothing here creates the folder caches, so saving has to do it.
    const std::string file = folder.file("caches/ground.tree");
    Grid grid(24);
    btBvhTriangleMeshShape built(grid.triangles.get(), true, true);
    ASSERT_TRUE(SaveMeshTree(built, file));

    auto loaded = LoadCachedMeshTree(*grid.triangles, grid.triangleCount(), file);
    ASSERT_NE(loaded, nullptr);
    const auto expected = DownwardHits(built, 24);
    EXPECT_EQ(DownwardHits(*loaded, 24), expected);
    // Two shapes that both missed everything would agree as well, so the rays must really hit the
    // grid.
    int missed = 0;
    for (const auto& hit : expected)
        missed += hit.first < 0;
    EXPECT_EQ(missed, 0);
}

TEST(MeshTreeCache, AMissingDamagedOrForeignFileIsRefused) {
    TempFolder folder;
    const std::string file = folder.file("ground.tree");
    Grid grid(24), smaller(6);
    btBvhTriangleMeshShape built(grid.triangles.get(), true, true);
    ASSERT_TRUE(SaveMeshTree(built, file));
    const std::string intact = ReadAll(file);

    struct Case {
        const char* what;
        std::string bytes; // empty: no file
        Grid* mesh;
    };
    std::string flipped = intact;
    // One bit in the middle changes and the length stays the same, so the size alone can't give
    // the damage away.
    flipped[flipped.size() / 2] ^= 0x20;
    const Case cases[] = {
        {"no file", "", &grid},
        {"one byte changed", flipped, &grid},
        {"cut short", intact.substr(0, intact.size() - 40), &grid},
        {"not a tree file", "hello", &grid},
        {"another mesh's tree", intact, &smaller},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (!c.bytes.empty()) WriteAll(file, c.bytes);
        EXPECT_EQ(LoadCachedMeshTree(*c.mesh->triangles, c.mesh->triangleCount(), file), nullptr) << c.what;
    }
}

} // namespace
} // namespace vt::test
