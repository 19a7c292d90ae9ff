#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/world/world_geometry.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vantorra::test {
namespace {

const vt::BuiltWorld& ActiveWorld() {
    return *vt::WorldGeometry::Active()->world();
}

bool PartOfTheWorld(const vt::GameObject& object) {
    const std::string path = object.path();
    return path == "World" || path.rfind("World/", 0) == 0;
}

// A ray down meets the roads at every node where they are, and the solid ground a little below
// them wherever it is met, however far from the scene's middle (a wheel's ray is such a ray: it
// passes through trigger zones, such as the bus's own zones).
TEST_F(RealSceneTest, RaysMeetTheRoadsAndTheGroundOfTheFlatScenesWhereTheyAre) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        loadLevel(mode, 1);
        const vt::BuiltWorld& world = ActiveWorld();
        glm::vec2 low(1e9f), high(-1e9f);
        for (const vt::RoadNode& node : world.description.nodes) {
            vt::RaycastHit hit;
            ASSERT_TRUE(vt::Physics::Raycast(node.position + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 10,
                                             vt::Physics::AllLayers, vt::QueryTriggers::Ignore))
                << node.id;
            EXPECT_NEAR(hit.point.y, node.position.y, 0.01f) << node.id;
            low = glm::min(low, glm::vec2(node.position.x, node.position.z));
            high = glm::max(high, glm::vec2(node.position.x, node.position.z));
        }
        int groundHits = 0;
        for (float x = low.x; x <= high.x; x += 47)
            for (float z = low.y; z <= high.y; z += 53) {
                vt::RaycastHit hit;
                if (!vt::Physics::Raycast({x, 5, z}, {0, -1, 0}, hit, 10, vt::Physics::AllLayers,
                                          vt::QueryTriggers::Ignore) ||
                    PartOfTheWorld(*hit.gameObject()) || hit.point.y > 1)
                    continue; // roads, blocks and scenery
                ++groundHits;
                EXPECT_NEAR(hit.point.y, -0.1f, 0.02f)
                    << hit.gameObject()->path() << " at " << x << ", " << z;
            }
        EXPECT_GT(groundHits, 50);
    }
}

// Each road of the highway leads on the road surface to the next node: no road crosses another
// where their surfaces or pavements cut it.
TEST_F(RealSceneTest, EveryHighwayRoadLeadsOnTheRoadsFromNodeToNode) {
    loadLevel(2, 1);
    const vt::BuiltWorld& world = ActiveWorld();
    const int drivable = vt::NavMesh::Area(vt::kNavAreaRoad) | vt::NavMesh::Area(vt::kNavAreaDirt);
    for (const vt::RoadEdge& edge : world.description.edges) {
        const vt::RoadNode& from = world.description.nodes[static_cast<std::size_t>(edge.from)];
        const vt::RoadNode& to = world.description.nodes[static_cast<std::size_t>(edge.to)];
        vt::NavMeshPath path = vt::NavMesh::CalculatePath(from.position, to.position, drivable);
        EXPECT_EQ(path.status, vt::NavMeshPathStatus::Complete) << from.id << " to " << to.id;
    }
}

} // namespace
} // namespace vantorra::test
