#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/world/world_description.h"
#include "engine/world/world_geometry.h"
#include "engine/world/world_materials.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace vt::test {
namespace {

class WorldLoadingTest : public EngineTest {
protected:
    bool load(const Json& world, const std::string& file = "test-world.json") {
        Json scene = {{"name", "WorldTest"}, {"world", world}};
        bool ok = engine().scenes().loadDocument(scene, file);
        step(1, 0.02); // one physics step places the colliders
        return ok;
    }
    const BuiltWorld& built() {
        WorldGeometry* geometry = WorldGeometry::Active();
        EXPECT_NE(geometry, nullptr);
        return *geometry->world();
    }
    static float GroundAt(float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 100, z}, {0, -1, 0}, hit, 200) ? hit.point.y : -1000.0f;
    }
};

TEST_F(WorldLoadingTest, GridCityBuildsMeshesCollidersLanesAndNavigation) {
    ASSERT_TRUE(load("worlds/grid_city.json"));
    GameObject* root = GameObject::Find("World");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(GameObject::Find("World/Ground"), nullptr);
    ASSERT_NE(GameObject::Find("World/Buildings"), nullptr);
    for (int material :
         {kMaterialStreet, kMaterialMarking, kMaterialPavement, kMaterialJunction, kMaterialBlock})
        EXPECT_NE(built().findMesh(material), nullptr) << material;
    for (const auto& mesh : built().meshes) {
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
    }

    // 24 two-way streets with one lane each way, and a navigation mesh over them.
    int roadLanes = 0;
    for (const TrafficLane& lane : built().lanes.lanes)
        roadLanes += lane.isConnector() ? 0 : 1;
    EXPECT_EQ(roadLanes, 48);
    EXPECT_EQ(built().lanes.junctions.size(), 16u);
    EXPECT_TRUE(NavMesh::available());

    // Road at 0, pavements on their kerb, buildings standing on their blocks.
    EXPECT_NEAR(GroundAt(40, 0), 0.0f, 0.01f);     // mid-street between r0c0 and r0c1
    EXPECT_NEAR(GroundAt(40, 4.5f), 0.15f, 0.01f); // its pavement
    EXPECT_NEAR(GroundAt(80, 80), 0.0f, 0.01f);    // a junction
    EXPECT_GT(GroundAt(40, 20), 8.0f);             // a roof in block r0c0
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40, 100, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Buildings");
}

TEST_F(WorldLoadingTest, HighwaysDirtTracksAndTerrain) {
    ASSERT_TRUE(load("worlds/mixed_roads.json"));
    EXPECT_NE(built().findMesh(kMaterialHighway), nullptr);
    EXPECT_NE(built().findMesh(kMaterialDirt), nullptr);
    EXPECT_NE(built().findMesh(kMaterialTerrain), nullptr);
    EXPECT_NE(built().findMesh(101), nullptr); // the building's own colour
    ASSERT_NE(GameObject::Find("World/Terrain"), nullptr);
    EXPECT_NEAR(GroundAt(-150, -150), -0.5f, 0.01f);              // open terrain
    EXPECT_NEAR(GroundAt(-100, 0), -0.45f, 0.01f);                // the highway just above it
    EXPECT_NEAR(GroundAt(0, -90), (-0.45f + 1.5f) * 0.5f, 0.02f); // the dirt track ramps up to its node
    // Two lanes each way on the highway, one on the other roads; the highway keeps its limit.
    int highwayLanes = 0;
    for (const TrafficLane& lane : built().lanes.lanes)
        if (lane.edge == 0) {
            ++highwayLanes;
            EXPECT_NEAR(lane.speedLimit, 90 / 3.6f, 1e-3f);
        }
    EXPECT_EQ(highwayLanes, 4);
}

// A track from a slope down through a hollow and up again, with a spur at a junction on the slope:
// the track and the junction (a crossing, with the spur) lie on the ground instead of running straight
// between their nodes.
TEST_F(WorldLoadingTest, TracksOnTerrainFollowTheGroundBetweenTheirNodes) {
    Json world = Json::parse(R"({
        "roads": {
            "nodes": [ ["A", 0, 0], ["J", 20, 0], ["B", 80, 0], ["N", 20, 40] ],
            "edges": [ { "from": "A", "to": "J", "kind": "dirt" }, { "from": "J", "to": "B", "kind": "dirt" },
                       { "from": "J", "to": "N", "kind": "dirt" } ]
        },
        "terrain": { "origin": [-20, -20], "cellSize": 20, "cells": [6, 4],
                     "heights": [ 0, 0, -1.5, -3, -1.5, 0, 0,   0, 0, -1.5, -3, -1.5, 0, 0,
                                  0, 0, -1.5, -3, -1.5, 0, 0,   0, 0, -1.5, -3, -1.5, 0, 0,
                                  0, 0, -1.5, -3, -1.5, 0, 0 ] }
    })");
    ASSERT_TRUE(load(world));
    auto terrain = [](float x) { return x <= 40 ? -3 * std::max(x, 0.0f) / 40 : -3 * (80 - x) / 40; };
    const glm::vec2 onTrack[] = {
        {30, 1},            // on the way down into the hollow
        {50, 0},            // on the way up again, where a straight track would float 2 m above the ground
        {60, -1}, {23, -1}, // the junction's downhill side
        {17, 2},            // its uphill side
        {20, 30},           // the spur
    };
    for (const glm::vec2& p : onTrack)
        EXPECT_NEAR(GroundAt(p.x, p.y), terrain(p.x) + kRoadLiftOverTerrain, 0.01f) << p.x << ", " << p.y;
}

TEST_F(WorldLoadingTest, BrokenElementsAreLoadErrorsNamingFileAndElementAndTheRestStillLoads) {
    Json world = Json::parse(R"({
        "roads": {
            "nodes": [ ["A", 0, 0], ["B", 100, 0], ["A", 5, 5], ["C", 50, -50], ["D", 50, 50] ],
            "edges": [ ["A", "B"], ["B", "Q"], { "from": "A", "to": "B", "width": -7 },
                       { "from": "A", "to": "B", "kind": "motorway" }, ["C", "D"], ["B", "D"] ]
        },
        "blocks": [ { "rect": [0, 0, 0, 10] } ],
        "terrain": { "cells": [2, 2], "heights": [1, 2, 3] }
    })");
    EXPECT_FALSE(load(world, "broken-world.json"));
    for (const char* expected :
         {"broken-world.json: object 'world': roads.nodes[2]: node 'A' is defined twice",
          "roads.edges[1]: edge from 'B' to 'Q': no node 'Q'",
          "roads.edges[2]: 'width' must not be negative (is -7)", "roads.edges[3]: unknown kind 'motorway'",
          "roads.edges[0]: crosses roads.edges[4] away from their nodes; join them at a shared node",
          "blocks[0]: 'rect' has no area",
          "terrain: 'heights' must hold (columns + 1) x (rows + 1) = 9 numbers"})
        EXPECT_TRUE(log().contains(LogLevel::Error, expected)) << expected;
    EXPECT_FALSE(log().contains(LogLevel::Error, "roads.edges[5]")); // it meets the others at nodes
    // The good edges are there and drivable; crossing roads are built all the same.
    ASSERT_NE(WorldGeometry::Active(), nullptr);
    EXPECT_EQ(built().description.edges.size(), 3u);
    EXPECT_NEAR(GroundAt(50, 0), 0.0f, 0.01f);
}

TEST_F(WorldLoadingTest, TheWorldGoesWithItsScene) {
    ASSERT_TRUE(load("worlds/grid_city.json"));
    ASSERT_TRUE(NavMesh::available());
    engine().scenes().loadDocument(Json{{"name", "Empty"}}, "empty.json");
    step(1, 0.02);
    EXPECT_EQ(WorldGeometry::Active(), nullptr);
    EXPECT_FALSE(NavMesh::available());
    EXPECT_FALSE(Physics::Raycast({40, 100, 0}, {0, -1, 0}));
}

} // namespace
} // namespace vt::test
