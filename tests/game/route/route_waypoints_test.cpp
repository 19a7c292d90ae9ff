/*
 * Checks the geometry behind the route and the minimap: which waypoints are picked between a
 * start, a row of corners and a target, how a curve runs through given waypoints, and where the
 * target's icon sits on a cropped map. The tests write their input by hand and need no level or
 * fixture. Computed positions are compared within a small tolerance, because they come out of
 * float arithmetic.
 */
#include "game/route/custom_path_manager.h"
#include "game/route/map_target_icon.h"
#include "game/route/route_waypoints.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace vantorra::test {

namespace {

using Points = std::vector<glm::vec3>;

glm::vec3 OnX(float x) {
    return {x, 0, 0};
}

// One route to plan: the bus stands at from, the path runs along corners and the objective is at
// target. The text in what is printed on a failure, so it states the rule that the expected points
// show.
struct WaypointCase {
    const char* what;
    glm::vec3 from;
    Points corners;
    glm::vec3 target;
    Points expected;
};

} // namespace

TEST(RouteWaypoints, FollowTheSpacingRules) {
    const std::vector<WaypointCase> cases{
        {"two corners 25 m apart: 12.5 is too close to 6.25, the objective closes the route",
         OnX(0),
         {OnX(0), OnX(25)},
         OnX(25),
         {OnX(6.25f), OnX(18.75f), OnX(25)}},
        {"the bus 3 m short of the first corner makes no first point",
         OnX(-3),
         {OnX(0), OnX(8)},
         OnX(8),
         {OnX(4), OnX(8)}},
        {"the bus 30 m short of the first corner: a point 10 m on",
         OnX(-30),
         {OnX(0), OnX(8)},
         OnX(8),
         {OnX(-20), OnX(4), OnX(8)}},
        {"the objective 3 m beyond the last corner is the last point",
         OnX(0),
         {OnX(0), OnX(8)},
         OnX(11),
         {OnX(4), OnX(11)}},
        {"the objective 30 m beyond the last corner: 10 m short of it",
         OnX(0),
         {OnX(0), OnX(8)},
         OnX(38),
         {OnX(4), OnX(28)}},
        {"one corner gives nothing", OnX(0), {OnX(0)}, OnX(5), {}},
    };
    for (const WaypointCase& c : cases) {
        const Points got = RouteWaypoints(c.from, c.corners, c.target, 10);
        // The assert stops the test on a wrong count, because the loop below uses got's index on
        // expected and would read past its end if got were longer.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(glm::distance(got[i], c.expected[i]), 0, 1e-4f) << c.what << ", point " << i;
    }
}

TEST(RouteWaypoints, TheCurveStartsAndEndsAtTheEndWaypointsAndPassesEveryOne) {
    const Points waypoints{{0, 0, 0}, {10, 0, 5}, {20, 0, -5}, {30, 2, 0}};
    // A curve segment needs a neighbour on both sides, so the first and last waypoints are
    // doubled. Four waypoints give six points and 6 - 3 = 3 segments, which puts waypoint 1 at t =
    // 1/3.
    Points points{waypoints.front()};
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    points.push_back(waypoints.back());
    EXPECT_EQ(CatmullRomPoint(points, 0), waypoints.front());
    EXPECT_NEAR(glm::distance(CatmullRomPoint(points, 1), waypoints.back()), 0, 1e-4f);
    // With n points the waypoint k sits at t = (k) / (n - 3).
    const float segments = static_cast<float>(points.size() - 3);
    for (std::size_t k = 0; k < waypoints.size(); ++k)
        EXPECT_NEAR(glm::distance(CatmullRomPoint(points, static_cast<float>(k) / segments), waypoints[k]), 0,
                    1e-4f)
            << "waypoint " << k;
}

} // namespace vantorra::test

namespace vantorra::test {

// The minimap's target icon: where the target is on the cropped picture, or on the edge in its
// direction when it lies beyond.
TEST(MapTargetIcon, PlacesTheTargetOnTheMapOrAtItsEdgeTowardsIt) {
    // The crop is x, y, width and height in viewport units, so its top edge is 0.125 + 0.75 =
    // 0.875. A viewport x of 0.75 lies a quarter of the 200 wide picture right of the middle,
    // hence 50. In the last case both offsets shrink by 65/300 to keep the direction; clamping
    // each axis alone would give (90, 65).
    const glm::vec4 crop(0, 0.125f, 1, 0.75f);
    const glm::vec2 size(200, 150); // 10 kept inside each edge: x within 90, y within 65
    struct Case {
        glm::vec3 viewport;
        glm::vec2 expected;
    } cases[] = {
        {{0.5f, 0.5f, 10}, {0, 0}},    {{0.75f, 0.5f, 10}, {50, 0}},
        {{0.5f, 0.875f, 10}, {0, 65}}, // the crop's top edge
        {{0.5f, 3.0f, 10}, {0, 65}},   // far ahead
        {{1.5f, 0.5f, 10}, {90, 0}},   // far right
        {{2.0f, 2.0f, 10}, {65, 65}},  // ahead right, 300 by 300 from the middle: the same way
    };
    for (const Case& c : cases) {
        const glm::vec2 at = MapTargetIcon::PlaceOnMap(c.viewport, crop, size, 10);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.viewport.x << ", " << c.viewport.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.viewport.x << ", " << c.viewport.y;
    }
}

} // namespace vantorra::test
