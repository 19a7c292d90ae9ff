/*
 * Checks steering by key in two ways: by driving a real bus with the Left key held and measuring
 * how far its heading turns, and by calling KeySteering::Step directly with fixed time steps. The
 * drive sets wide limits on the result, while the direct calls pin down the turn-in rate, the
 * return rate and the reach at a given speed.
 */
#include "engine/input/input_feed.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/key_steering.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantorra::test {
namespace {

// 0 degrees points along +z and 90 along +x; the result lies between -180 and 180.
float HeadingDegrees(const vt::GameObject& bus) {
    const glm::vec3 f = bus.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The shorter way round, without its direction: from 170 to -170 the difference is -340, which
// becomes 20.
float Turned(float from, float to) {
    float d = to - from;
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return std::abs(d);
}

// City level 1's first street, driven with the keys: the Left key held for a while at a speed,
// the throttle key held to keep the speed up.
class KeySteeringDrive : public RealSceneTest {
protected:
    float turnWhileHeld(float kmh, double seconds) {
        loadLevel(1, 1);
        startDriving();
        runFor(1.5);
        vt::GameObject& busObject = *gm().setup().bus();
        bus().setSpeed(kmh);
        // The top speed holds the bus at the tested speed while the throttle key stays down.
        bus().setTopSpeed(kmh);
        vt::InputFeed::Key(vt::KeyCode::UpArrow, true);
        runFor(0.3);
        const float before = HeadingDegrees(busObject);
        vt::InputFeed::Key(vt::KeyCode::LeftArrow, true);
        runFor(seconds);
        // Both keys are released before returning, or the next case would start with them still
        // held.
        vt::InputFeed::Key(vt::KeyCode::LeftArrow, false);
        vt::InputFeed::Key(vt::KeyCode::UpArrow, false);
        return Turned(before, HeadingDegrees(busObject));
    }
};

TEST_F(KeySteeringDrive, AHeldKeyTurnsTheBusGraduallyAtAnySpeed) {
    struct Case {
        float kmh;
        double seconds;
        float least, most; // degrees the bus turns
    };
    // The faster the bus, the more street it covers: 1.2 s at 15 km/h is 5 m, 0.6 s at 90 km/h is
    // 15 m. So the fastest case gets the shorter press and the tightest upper limit.
    for (Case c : {Case{15, 1.2, 5, 18}, Case{50, 1.2, 3, 30}, Case{90, 0.6, 0.5, 8}}) {
        SCOPED_TRACE(c.kmh);
        const float turned = turnWhileHeld(c.kmh, c.seconds);
        EXPECT_GT(turned, c.least) << "the key steers, " << c.seconds << " s";
        EXPECT_LT(turned, c.most) << "a short press does not throw the bus across the street";
    }
}

TEST(KeySteering, TurnsInGraduallyAndComesBackFaster) {
    float steer = 0;
    for (int i = 0; i < 10; ++i)
        steer = KeySteering::Step(steer, -1, 20, 0.02f);
    EXPECT_NEAR(steer, -10 * 0.02f * KeySteering::TurnInRate(20), 1e-5f) << "turning in takes its time";
    const float out = steer;
    steer = KeySteering::Step(steer, 0, 20, 0.02f);
    // Steering left is negative, so returning to the middle adds to it.
    EXPECT_NEAR(steer, out + 0.02f * KeySteering::kReturnRate, 1e-5f) << "released, it returns quicker";
    // 4 s of holding the other way, ample to cross the middle and come up against the limit.
    for (int i = 0; i < 200; ++i)
        steer = KeySteering::Step(steer, 1, 90, 0.02f);
    EXPECT_FLOAT_EQ(steer, KeySteering::Reach(90)) << "held, it stops at the reach of the speed";
    EXPECT_FLOAT_EQ(KeySteering::Reach(10), 1) << "full lock at walking pace, for corners";
    EXPECT_LT(KeySteering::Reach(90), KeySteering::Reach(10));
    EXPECT_LT(KeySteering::TurnInRate(90), KeySteering::TurnInRate(10));
}

} // namespace
} // namespace vantorra::test
