#include "game/gameplay/driving_readout.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

TEST(StopBearing, PointsFromTheBusHeadingAndTellsTheDistance) {
    struct Case {
        float yawDegrees; // the bus's heading, about the up axis
        glm::vec3 stop;   // the bus stands at the origin
        const char* arrow;
        const char* distance;
    };
    const Case cases[] = {
        {0, {0, 0, 120}, "\u2191", "120 m"},    // straight ahead
        {0, {80, 0, 0}, "\u2192", "80 m"},      // to the right
        {0, {-50, 0, -50}, "\u2199", "71 m"},   // behind on the left
        {0, {0, 0, -10}, "\u2193", "10 m"},     // behind
        {90, {80, 0, 0}, "\u2191", "80 m"},     // turned towards it
        {90, {0, 0, 2500}, "\u2190", "2.5 km"}, // now on the left, far
        {0, {0, 40, 0}, "\u2191", "0 m"},       // straight above: on the spot
    };
    for (const Case& c : cases) {
        const glm::quat rotation = glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0));
        const StopBearing b = StopBearing::From(glm::vec3(0), rotation, c.stop);
        EXPECT_EQ(b.arrow(), c.arrow) << c.stop.x << " " << c.stop.z << " at " << c.yawDegrees;
        EXPECT_EQ(b.distanceText(), c.distance);
    }
    EXPECT_EQ(DrivingReadout::SpeedText(-37.6f), "38 km/h") << "reversing reads as a speed too";
}

} // namespace
} // namespace vantorra::test
