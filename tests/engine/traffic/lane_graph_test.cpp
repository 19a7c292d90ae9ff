#include "engine/traffic/lane_graph.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace vt::test {
namespace {

// Every road lane measured in turn: the answer nearestLane must give.
struct Nearest {
    int lane = -1;
    float along = 0, distance = 0;
};
Nearest MeasureEveryLane(const LaneGraph& graph, const glm::vec3& p) {
    Nearest best{-1, 0, std::numeric_limits<float>::max()};
    for (const TrafficLane& lane : graph.lanes) {
        if (lane.isConnector()) continue;
        const float s = lane.project(p);
        const float d = glm::length(lane.positionAt(s) - p);
        if (d < best.distance) best = {lane.id, s, d};
    }
    return best;
}

TEST(LaneGraphTest, NearestLaneIsTheFirstOfTheNearestWhereverItIsAsked) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-400, 400), step(-60, 60);
    LaneGraph graph;
    for (int i = 0; i < 300; ++i) {
        TrafficLane lane;
        lane.id = i;
        lane.edge = i % 5 == 4 ? -1 : i; // every fifth a connector, which never counts
        glm::vec3 at(coordinate(random), 0, coordinate(random));
        for (int k = 0; k < 2 + i % 3; ++k) {
            lane.points.push_back(at);
            at += glm::vec3(step(random), 0, step(random));
        }
        lane.measure();
        graph.lanes.push_back(lane);
    }
    // A lane laid twice: the first of the two is the answer.
    TrafficLane twin = graph.lanes[7];
    twin.id = static_cast<int>(graph.lanes.size());
    graph.lanes.push_back(twin);

    // Points along a drive (the usual case: near the last answer) and points anywhere.
    glm::vec3 drive(0, 1, 0);
    for (int i = 0; i < 3000; ++i) {
        const glm::vec3 p = i % 2 ? glm::vec3(coordinate(random), 1, coordinate(random))
                                  : (drive += glm::vec3(step(random), 0, step(random)) * 0.05f);
        const Nearest expected = MeasureEveryLane(graph, p);
        float along = -1, distance = -1;
        ASSERT_EQ(graph.nearestLane(p, &along, &distance), expected.lane) << "point " << i;
        EXPECT_EQ(along, expected.along);
        EXPECT_EQ(distance, expected.distance);
    }
    const glm::vec3 onTwin = graph.lanes[7].positionAt(graph.lanes[7].length() * 0.5f);
    EXPECT_EQ(graph.nearestLane(onTwin), 7);

    // A lane moved without being measured again is still found.
    graph.lanes[0].points.push_back({900, 0, 900});
    graph.lanes[0].distances.push_back(graph.lanes[0].distances.back() + 5000);
    EXPECT_EQ(graph.nearestLane({900, 0, 900}), 0);
    EXPECT_EQ(LaneGraph{}.nearestLane({0, 0, 0}), -1);
}

} // namespace
} // namespace vt::test
