#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/route_graph.h"
#include "engine/world/world_geometry.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace vt::test {
namespace {

// The grid city: junctions every 80 m from (0, 0) to (240, 240), blocks of buildings between.
class GridNavigationTest : public EngineTest {
protected:
    GridNavigationTest() {
        engine().scenes().loadDocument(Json{{"name", "Grid"}, {"world", "worlds/grid_city.json"}},
                                       "grid.json");
        step(1, 0.02);
    }
    static float DistanceToNearestJunction(const glm::vec3& p) {
        float best = 1e9f;
        for (int x = 0; x <= 240; x += 80)
            for (int z = 0; z <= 240; z += 80)
                best = std::min(
                    best, glm::length(glm::vec2(p.x - static_cast<float>(x), p.z - static_cast<float>(z))));
        return best;
    }
};

TEST_F(GridNavigationTest, PathCornersAcrossTheGridLieAtTheJunctions) {
    const glm::vec3 from(40, 0, 0), to(120, 0, 160); // mid-street r0 c0-c1 to mid-street r2 c1-c2
    // The corners cut the corners of the paved junction squares (12 m wide).
    const float nearJunction = 6.0f * 1.42f;
    auto onAStreet = [](const glm::vec3& p) {
        auto offStreet = [](float v) { return std::abs(v - 80.0f * std::round(v / 80.0f)); };
        return std::min(offStreet(p.x), offStreet(p.z)) <= 6.0f;
    };
    auto nearestCornerTo = [](const NavMeshPath& path, glm::vec2 junction) {
        float best = 1e9f;
        for (const glm::vec3& c : path.corners)
            best = std::min(best, glm::length(glm::vec2(c.x, c.z) - junction));
        return best;
    };

    // On roads only the path turns exactly at the two junctions: east, north at (80, 0), east at (80, 160).
    NavMeshPath roads = NavMesh::CalculatePath(from, to, NavMesh::Area(kNavAreaRoad));
    ASSERT_EQ(roads.status, NavMeshPathStatus::Complete);
    ASSERT_GE(roads.corners.size(), 4u);
    EXPECT_LT(glm::length(roads.corners.front() - from), 0.6f);
    EXPECT_LT(glm::length(roads.corners.back() - to), 0.6f);
    for (std::size_t i = 1; i + 1 < roads.corners.size(); ++i) {
        EXPECT_LT(DistanceToNearestJunction(roads.corners[i]), nearJunction) << "corner " << i;
        EXPECT_LT(std::abs(roads.corners[i].y), 0.4f);
    }
    EXPECT_LT(nearestCornerTo(roads, {80, 0}), nearJunction);
    EXPECT_LT(nearestCornerTo(roads, {80, 160}), nearJunction);

    // Over every area it may also use the pavements, but it stays in the streets and turns at the same
    // junctions.
    NavMeshPath any = NavMesh::CalculatePath(from, to);
    ASSERT_EQ(any.status, NavMeshPathStatus::Complete);
    for (const glm::vec3& c : any.corners)
        EXPECT_TRUE(onAStreet(c)) << c.x << ", " << c.z;
    EXPECT_LT(nearestCornerTo(any, {80, 0}), nearJunction);
    EXPECT_LT(nearestCornerTo(any, {80, 160}), nearJunction);

    // Into a block there is no way: the path ends on the pavement nearest to it.
    NavMeshPath blocked = NavMesh::CalculatePath(from, {40, 0, 40});
    EXPECT_NE(blocked.status, NavMeshPathStatus::Complete);
}

TEST_F(GridNavigationTest, SamplePositionFindsTheNearestPointOnlyWithinItsRadius) {
    auto onRoad = NavMesh::SamplePosition({40, 1, 0}, 2);
    ASSERT_TRUE(onRoad.has_value());
    EXPECT_NEAR(onRoad->position.y, 0.0f, 0.3f);
    EXPECT_NEAR(onRoad->distance, 1.0f, 0.3f);
    EXPECT_EQ(onRoad->area, kNavAreaRoad);

    // Inside a block the nearest walkable point is its pavement, about 34.5 m away (the walkable
    // part ends half a metre short of the block); the road begins 2 m further.
    const glm::vec3 insideBlock(40, 0, 40);
    EXPECT_FALSE(NavMesh::SamplePosition(insideBlock, 30).has_value());
    auto pavement = NavMesh::SamplePosition(insideBlock, 35);
    ASSERT_TRUE(pavement.has_value());
    EXPECT_NEAR(pavement->distance, 34.5f, 0.6f);
    EXPECT_EQ(pavement->area, kNavAreaPavement);
    EXPECT_FALSE(NavMesh::SamplePosition(insideBlock, 35, NavMesh::Area(kNavAreaRoad)).has_value());
    auto road = NavMesh::SamplePosition(insideBlock, 40, NavMesh::Area(kNavAreaRoad));
    ASSERT_TRUE(road.has_value());
    EXPECT_NEAR(road->distance, 36.5f, 0.6f);
    EXPECT_FALSE(NavMesh::SamplePosition({1000, 0, 1000}, 500).has_value());
}

TEST_F(GridNavigationTest, AgentWalksToItsDestinationAndCanBeStopped) {
    GameObject* walker = makeObject("Walker");
    walker->transform().setPosition({40, 0, 0});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 5;
    ASSERT_TRUE(agent->SetDestination({80, 0, 120}));
    runFor(2);
    agent->Stop();
    runFor(0.5);
    glm::vec3 held = walker->transform().position();
    runFor(2);
    EXPECT_LT(glm::length(walker->transform().position() - held), 0.05f);
    EXPECT_GT(agent->remainingDistance(), 50.0f);

    agent->Resume();
    runFor(40);
    EXPECT_LT(glm::length(walker->transform().position() - agent->destination()), 0.5f);
    EXPECT_LT(glm::length(agent->velocity()), 0.1f);
    EXPECT_GT(walker->transform().forward().z, 0.7f); // it walked north last
}

// Tiles are built independently, so the number of threads building them changes nothing.
TEST_F(GridNavigationTest, TheMeshIsTheSameWhateverTheNumberOfThreads) {
    const NavMeshInput& input = WorldGeometry::Active()->world()->navInput;
    NavMeshSettings one, each;
    one.threads = 1;
    each.threads = 0;
    auto a = BuildNavMesh(input, one), b = BuildNavMesh(input, each);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->serialize(), b->serialize());
}

TEST(RouteGraphTest, PlansTheStraightestOfEquallyLongRoutes) {
    // A 4 x 4 grid of nodes 100 m apart; every monotone route between opposite corners is as long.
    RouteGraph grid;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x)
            grid.nodes.push_back({x * 100.0f, 0, z * 100.0f});
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            int i = z * 4 + x;
            if (x < 3) grid.links.push_back({i, i + 1, 100});
            if (z < 3) grid.links.push_back({i, i + 4, 100});
        }
    grid.prepare();
    auto route = grid.plan({10, 0, 0}, {300, 0, 290});
    ASSERT_EQ(route.size(), 1u); // one turn, at a corner of the grid
    EXPECT_TRUE(route[0] == glm::vec3(300, 0, 0) || route[0] == glm::vec3(0, 0, 300));
    EXPECT_TRUE(grid.plan({10, 0, 0}, {90, 0, 0}).empty()); // on one link: nothing to plan
    auto around = grid.plan({150, 0, 0}, {150, 0, 200});
    EXPECT_EQ(around.size(), 2u); // up one street and back along the other: two turns
}

TEST(NavMeshCache, ASlowBuildIsCachedAndADamagedCacheIsRebuilt) {
    LogCapture log;
    TempFolder folder;
    NavMeshInput input;
    MeshData floor;
    floor.addQuad({0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}, {0, 1, 0});
    input.add(floor, kNavAreaRoad);
    NavMeshLoadReport report;
    auto built =
        LoadOrBuildNavMesh(input, {}, "floor", folder.path(), 0, &report); // any build counts as slow
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(report.fromCache);
    EXPECT_TRUE(report.cached);
    ASSERT_TRUE(std::filesystem::exists(report.cacheFile));

    auto loaded = LoadOrBuildNavMesh(input, {}, "floor", folder.path(), 0, &report);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(report.fromCache);
    EXPECT_EQ(loaded->polygonCount(), built->polygonCount());
    EXPECT_TRUE(loaded->samplePosition({25, 0, 25}, 1, NavMesh::AllAreas).has_value());

    std::filesystem::resize_file(report.cacheFile, std::filesystem::file_size(report.cacheFile) / 2);
    auto rebuilt = LoadOrBuildNavMesh(input, {}, "floor", folder.path(), 1e9, &report);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(report.fromCache);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "is damaged"));

    // Another world's key does not find this one's cache; a fast build is not written.
    LoadOrBuildNavMesh(input, {}, "another", folder.path(), 1e9, &report);
    EXPECT_FALSE(report.fromCache);
    EXPECT_FALSE(report.cached);
}

} // namespace
} // namespace vt::test
