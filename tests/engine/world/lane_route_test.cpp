#include "engine/world/lane_route.h"
#include "engine/world/world_loader.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// A road of two lanes each way from west to east, and a one-lane-each-way road leaving its middle
// to the north. Driving east, the lanes lie south of the centre line (z < 0): the kerb lane at
// z = -5.25, the inner one at z = -1.75. The northbound lane of the branch runs at x = 1.75.
class LaneRouteTest : public ::testing::Test {
protected:
    LaneRouteTest() {
        Json roads = Json::parse(R"({"roads": {
            "nodes": [["west", -200, 0], ["centre", 0, 0], ["east", 200, 0], ["north", 0, 150]],
            "edges": [{"from": "west", "to": "centre", "kind": "highway", "lanes": 2},
                      {"from": "centre", "to": "east", "kind": "highway", "lanes": 2},
                      {"from": "centre", "to": "north", "kind": "highway"}]}})");
        world_ = BuildWorldFromJson(roads, [](const std::string& element, const std::string& message) {
            ADD_FAILURE() << element << ": " << message;
        });
    }
    std::vector<glm::vec3> plan(const glm::vec3& from, const glm::vec3& heading, const glm::vec3& to,
                                float reach = 8) {
        return PlanLaneRoute(world_->lanes, from, heading, to, reach);
    }

    std::shared_ptr<BuiltWorld> world_;
};

TEST_F(LaneRouteTest, KeepsToItsSideAndMovesToTheInnerLaneBeforeTurningLeft) {
    const glm::vec3 from(-150, 0, -5.25f), to(1.75f, 0, 100);
    std::vector<glm::vec3> line = plan(from, {1, 0, 0}, to, 2); // starts in the kerb lane only
    ASSERT_GE(line.size(), 4u);
    EXPECT_EQ(line.front(), from);
    EXPECT_LT(glm::length(line.back() - to), 0.1f);

    bool inInnerLane = false;
    for (const glm::vec3& p : line) {
        if (p.x < -20) {
            EXPECT_LT(p.z, -1.0f) << "on the westbound side at x " << p.x;
            inInnerLane = inInnerLane || std::abs(p.z + 1.75f) < 0.1f;
        }
        if (p.z > 20) {
            EXPECT_GT(p.x, 1.0f) << "on the southbound side at z " << p.z;
        }
    }
    EXPECT_TRUE(inInnerLane);
}

TEST_F(LaneRouteTest, TheHeadingChoosesTheCarriageway) {
    const glm::vec3 centreLine(-150, 0, 0), to(1.75f, 0, 100);
    std::vector<glm::vec3> east = plan(centreLine, {1, 0, 0}, to);
    ASSERT_GE(east.size(), 2u);
    EXPECT_LT(east[1].z, 0); // the eastbound lanes
    // Heading west it drives on the westbound lanes, turns at the dead end and comes back.
    std::vector<glm::vec3> west = plan(centreLine, {-1, 0, 0}, to);
    ASSERT_GE(west.size(), 2u);
    EXPECT_GT(west[1].z, 0);
    auto farthestWest = [](const std::vector<glm::vec3>& line) {
        float x = 0;
        for (const glm::vec3& p : line)
            x = std::min(x, p.x);
        return x;
    };
    EXPECT_LT(farthestWest(west), -190);
    EXPECT_GT(farthestWest(east), -151);
    EXPECT_LT(glm::length(west.back() - to), 0.1f);
}

TEST_F(LaneRouteTest, NothingWhenNoLaneRunsNearAnEnd) {
    EXPECT_TRUE(plan({-150, 0, 40}, {1, 0, 0}, {1.75f, 0, 100}).empty());     // the start is off the road
    EXPECT_TRUE(plan({-150, 0, -5.25f}, {1, 0, 0}, {300, 0, 300}).empty());   // so is the goal
    EXPECT_TRUE(plan({-150, 0, -5.25f}, {0, 0, 0}, {1.75f, 0, 100}).empty()); // no heading
}

// A ramp leaves a crossing to the north-east. Driving west, the ramp is a hairpin back to the right;
// round the small block south-west of the crossing it is a gentle turn from the south.
TEST(LaneRouteHairpinTest, GoesRoundTheBlockRatherThanTurningBackOntoTheRamp) {
    auto build = [](bool withBlock) {
        Json roads = Json::parse(R"({"roads": {
            "nodes": [["centre", 0, 0], ["east", 200, 0], ["ramp", 100, 100], ["west", -30, 0],
                      ["corner", -30, -30], ["south", 0, -30]],
            "edges": [["centre", "east"], ["centre", "ramp"], ["west", "centre"], ["west", "corner"],
                      ["corner", "south"], ["south", "centre"]]}})");
        if (!withBlock) roads["roads"]["edges"] = Json::parse(R"([["centre", "east"], ["centre", "ramp"]])");
        return BuildWorldFromJson(roads, [](const std::string& element, const std::string& message) {
            ADD_FAILURE() << element << ": " << message;
        });
    };
    const glm::vec3 from(150, 0, 1.75f), west(-1, 0, 0), onTheRamp(51.24f, 0, 48.76f);
    auto farthestWest = [](const std::vector<glm::vec3>& line) {
        float x = 1e9f;
        for (const glm::vec3& p : line)
            x = std::min(x, p.x);
        return x;
    };
    std::vector<glm::vec3> round = PlanLaneRoute(build(true)->lanes, from, west, onTheRamp);
    ASSERT_FALSE(round.empty());
    EXPECT_LT(farthestWest(round), -25);
    EXPECT_LT(glm::length(round.back() - onTheRamp), 0.1f);
    // Without the block the hairpin is the way.
    std::vector<glm::vec3> back = PlanLaneRoute(build(false)->lanes, from, west, onTheRamp);
    ASSERT_FALSE(back.empty());
    EXPECT_GT(farthestWest(back), -15);
    EXPECT_LT(glm::length(back.back() - onTheRamp), 0.1f);
}

} // namespace
} // namespace vt::test
