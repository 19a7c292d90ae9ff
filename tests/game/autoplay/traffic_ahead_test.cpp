#include "engine/path/waypoint_path.h"
#include "engine/traffic/lane_graph.h"
#include "engine/traffic/traffic_lights.h"
#include "game/autoplay/traffic_watch.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

using Vehicle = TrafficAhead::Vehicle;

// A straight path north from the origin; the bus stands at its start.
const vt::Polyline kStraight({{0, 0, 0}, {0, 0, 200}});

TrafficAhead::Bus BusAt(float along, float speed) {
    return {along, 6.2f, 1.3f, speed};
}

TEST(TrafficAheadTest, TheBusStopsAClearGapBehindAStandingVehicle) {
    const Vehicle parked{{0, 0, 40}, {0, 0, 1}, 0, 4.4f, 1.85f};
    // Far back it may still drive; close behind it, nothing is left.
    const TrafficAhead far = TrafficAhead::BehindVehicles(kStraight, BusAt(0, 10), {parked});
    EXPECT_EQ(far.cause, TrafficAhead::Cause::Vehicle);
    EXPECT_GT(far.speed, 5.0f);
    const float atStandstill = 40 - 2.2f - 6.2f - TrafficAhead::kMinimumGap;
    EXPECT_NEAR(TrafficAhead::BehindVehicles(kStraight, BusAt(atStandstill, 0), {parked}).speed, 0.0f, 0.05f);
    EXPECT_GT(TrafficAhead::BehindVehicles(kStraight, BusAt(atStandstill - 3, 0), {parked}).speed, 0.0f);
}

TEST(TrafficAheadTest, OnlyVehiclesInTheWayCount) {
    struct Case {
        const char* what;
        Vehicle vehicle;
        bool inTheWay;
    };
    const Case cases[] = {
        {"same lane, ahead", {{0.3f, 0, 30}, {0, 0, 1}, 5, 4.4f, 1.85f}, true},
        {"crossing the path", {{0, 0, 30}, {1, 0, 0}, 8, 4.4f, 1.85f}, true},
        {"next lane, same way", {{3.5f, 0, 30}, {0, 0, 1}, 5, 4.4f, 1.85f}, false},
        {"oncoming in its own lane", {{-3.5f, 0, 30}, {0, 0, -1}, 10, 4.4f, 1.85f}, false},
        {"oncoming over the middle", {{-1.2f, 0, 30}, {0, 0, -1}, 10, 4.4f, 1.85f}, true},
        {"behind the bus", {{0, 0, -15}, {0, 0, 1}, 12, 4.4f, 1.85f}, false},
        {"beyond the look-ahead", {{0, 0, 150}, {0, 0, 1}, 0, 4.4f, 1.85f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrafficAhead::BehindVehicles(kStraight, BusAt(0, 8), {c.vehicle}).cause ==
                      TrafficAhead::Cause::Vehicle,
                  c.inTheWay)
            << c.what;
}

TEST(TrafficAheadTest, OnANarrowTrackTheBusGivesOncomingTrafficRoom) {
    // Sideways offsets of an oncoming car's middle from the bus's path, 30 m ahead.
    struct Case {
        const char* what;
        float side;
        float speed;
        float atMost; // the speed the bus may keep (m/s)
    };
    const Case cases[] = {
        {"wide road: passed at speed", -3.6f, 8, 1e6f},
        {"close: passed slowly", -3.0f, 8, TrafficAhead::kPassingSpeed},
        {"just clear and standing: crept past", -2.55f, 0, TrafficAhead::kCreepSpeed},
        {"just clear but moving: waited for", -2.55f, 6, 0.1f},
        {"touching: waited for", -2.0f, 0, 0.1f},
    };
    for (const Case& c : cases) {
        const Vehicle car{{c.side, 0, 30}, {0, 0, -1}, c.speed, 4.4f, 1.85f};
        // Close enough that a wait means standing.
        const float along = 30 - 2.2f - 6.2f - TrafficAhead::kMinimumGap;
        EXPECT_LE(TrafficAhead::BehindVehicles(kStraight, BusAt(along, 2), {car}).speed, c.atMost) << c.what;
    }
}

TEST(TrafficAheadTest, ACarTurningAcrossThePathReachesIntoItWithItsLength) {
    // 3 m beside the path, across it: its nose is in the bus's way, where a car heading along the
    // path that far aside would not be.
    const Vehicle across{{-3.0f, 0, 30}, {1, 0, 0}, 0, 4.4f, 1.85f};
    const Vehicle along{{-3.5f, 0, 30}, {0, 0, 1}, 0, 4.4f, 1.85f};
    EXPECT_EQ(TrafficAhead::BehindVehicles(kStraight, BusAt(0, 8), {across}).cause,
              TrafficAhead::Cause::Vehicle);
    EXPECT_EQ(TrafficAhead::BehindVehicles(kStraight, BusAt(0, 8), {along}).cause, TrafficAhead::Cause::None);
}

TEST(TrafficAheadTest, TheBusFrontKeepsClearOfWhatStandsStraightAheadWhereThePathTurnsAway) {
    // The bus at the origin heading north; its path may bend away, its front does not at once.
    struct Case {
        const char* what;
        Vehicle vehicle;
        bool held;
    };
    const Case cases[] = {
        {"turning car just before the front", {{0.5f, 0, 8.5f}, {-0.7f, 0, -0.7f}, 0, 4.4f, 1.85f}, true},
        {"oncoming car nose to nose", {{0, 0, 10}, {0, 0, -1}, 0, 4.4f, 1.85f}, true},
        {"beside the front, clear", {{4.5f, 0, 7}, {0, 0, -1}, 0, 4.4f, 1.85f}, false},
        {"well ahead", {{0, 0, 40}, {0, 0, 1}, 0, 4.4f, 1.85f}, false},
        {"behind the middle", {{0, 0, -8}, {0, 0, 1}, 0, 4.4f, 1.85f}, false},
    };
    for (const Case& c : cases) {
        const TrafficAhead limit =
            TrafficAhead::BeforeTheFront({0, 0, 0}, {0, 0, 1}, BusAt(0, 1), {c.vehicle});
        EXPECT_EQ(limit.cause == TrafficAhead::Cause::Vehicle && limit.speed < 0.5f, c.held) << c.what;
    }
}

TEST(TrafficAheadTest, AFasterLeaderLeavesMoreSpeedThanAStandingOne) {
    const Vehicle standing{{0, 0, 30}, {0, 0, 1}, 0, 4.4f, 1.85f};
    Vehicle moving = standing;
    moving.speed = 10;
    EXPECT_GT(TrafficAhead::BehindVehicles(kStraight, BusAt(0, 10), {moving}).speed,
              TrafficAhead::BehindVehicles(kStraight, BusAt(0, 10), {standing}).speed + 5);
}

TEST(TrafficAheadTest, TheBusWaitsForACarStandingAtAnAngleWhereItsFrontCutsThroughTheTurn) {
    // The bus heads north and turns right (east) in a junction; its driver aims 9 m on along the
    // path, so its front cuts inside the bend, where a car stands at an angle.
    const vt::Polyline turnRight({{0, 0, 0}, {0, 0, 8}, {2, 0, 12}, {5, 0, 14}, {10, 0, 15}, {60, 0, 15}});
    const glm::vec3 angled{-0.93f, 0, -0.36f};
    struct Case {
        const char* what;
        Vehicle vehicle;
        bool held;
    };
    const Case cases[] = {
        {"standing at an angle inside the turn", {{4.5f, 0, 8.5f}, angled, 0, 4.4f, 1.85f}, true},
        {"the same car still moving", {{4.5f, 0, 8.5f}, angled, 3, 4.4f, 1.85f}, false},
        {"standing at an angle well outside the turn", {{-6, 0, 20}, angled, 0, 4.4f, 1.85f}, false},
        {"standing lined up in the exit, beside the bus's way",
         {{12, 0, 18.5f}, {1, 0, 0}, 0, 4.4f, 1.85f},
         false},
    };
    const TrafficAhead::Bus bus = BusAt(0, 5);
    for (const Case& c : cases) {
        const TrafficAhead sweep =
            TrafficAhead::AlongTheSweep(turnRight, {0, 0, 0}, {0, 0, 1}, bus, 9, {c.vehicle});
        EXPECT_EQ(sweep.cause == TrafficAhead::Cause::Vehicle && sweep.speed < 4.0f, c.held) << c.what;
    }
}

// One signalled junction at z = 60 (radius 8) that the path's lane leads into as approach 1.
vt::LaneGraph OneJunction() {
    vt::LaneGraph graph;
    vt::TrafficLane lane;
    lane.id = 0;
    lane.edge = 0;
    lane.points = {{0, 0, 0}, {0, 0, 52}};
    lane.junction = 0;
    lane.approach = 1;
    lane.measure();
    graph.lanes.push_back(lane);
    vt::TrafficJunction junction;
    junction.node = 0;
    junction.center = {0, 0, 60};
    junction.radius = 8;
    junction.signalled = true;
    junction.approachCount = 3;
    graph.junctions.push_back(junction);
    return graph;
}

TEST(TrafficAheadTest, RedStopsTheBusBeforeTheJunctionGreenAndALateYellowLetItGo) {
    const vt::LaneGraph graph = OneJunction();
    const auto lit = [](vt::LightState state) {
        return [state](int junction, int approach) {
            EXPECT_EQ(junction, 0);
            EXPECT_EQ(approach, 1);
            return state;
        };
    };
    using enum vt::LightState;
    const float front = 6.2f;
    // At the line on red: no more than a crawl left (the junction's edge is found in steps of 1.5 m),
    // and nothing a step past it.
    const float atLine = 52 - front - TrafficAhead::kStopLineMargin;
    EXPECT_LT(TrafficAhead::AtLights(kStraight, BusAt(atLine, 0), graph, lit(Red)).speed, 2.8f);
    EXPECT_NEAR(TrafficAhead::AtLights(kStraight, BusAt(atLine + 1.5f, 0), graph, lit(Red)).speed, 0.0f,
                0.05f);
    const TrafficAhead approaching = TrafficAhead::AtLights(kStraight, BusAt(0, 11), graph, lit(Red));
    EXPECT_EQ(approaching.cause, TrafficAhead::Cause::Light);
    EXPECT_LT(approaching.speed, 16.0f);
    EXPECT_EQ(TrafficAhead::AtLights(kStraight, BusAt(0, 11), graph, lit(Green)).cause,
              TrafficAhead::Cause::None);
    EXPECT_EQ(TrafficAhead::AtLights(kStraight, BusAt(0, 11), graph, lit(Yellow)).cause,
              TrafficAhead::Cause::Light)
        << "far enough to stop";
    EXPECT_EQ(TrafficAhead::AtLights(kStraight, BusAt(atLine - 2, 14), graph, lit(Yellow)).cause,
              TrafficAhead::Cause::None)
        << "too close to stop at speed";
    // A bus already in the junction goes on whatever the light.
    EXPECT_EQ(TrafficAhead::AtLights(kStraight, BusAt(50, 5), graph, lit(Red)).cause,
              TrafficAhead::Cause::None);
}

} // namespace
} // namespace vantorra::test
