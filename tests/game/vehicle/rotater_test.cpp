/*
 * Calls Step by hand on an inactive Rotater and follows Speed against count through steady
 * turning, slowing and standstill. Step returns true while the prop still turns and false once it
 * has stopped.
 */
#include "engine/core/game_object.h"
#include "game/vehicle/rotater.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

class RotaterTest : public GameTest {
protected:
    RotaterTest() : GameTest(VT_TEST_DATA_DIR "/content") {}
};

TEST_F(RotaterTest, AStoppingRotaterSlowsFromCountOneAndStandsStillAfterTwoAndAHalf) {
    // Kept inactive: the steps are taken here, one by one.
    vt::GameObject* prop = makeObject("Sign");
    prop->SetActive(false);
    auto* r = prop->AddComponent<Rotater>();
    r->Speed = 10;
    r->stop = true;
    r->stoptime = 2;
    float previous = r->Speed;
    // Ends a little short of 1, where the slowing starts, and relies on Step raising count.
    while (r->count < 0.99f) {
        ASSERT_TRUE(r->Step());
        EXPECT_FLOAT_EQ(r->Speed, 10) << "full speed before count 1, at " << r->count;
    }
    bool stopped = false;
    // The limit of 200 steps ends the loop for a rotater that never stops; the check on stopped
    // then fails.
    for (int i = 0; i < 200 && !stopped; ++i) {
        stopped = !r->Step();
        EXPECT_LE(r->Speed, previous) << "never faster again, at " << r->count;
        previous = r->Speed;
        if (r->count > 1.05f && r->count < 2.0f) {
            EXPECT_LT(r->Speed, 10);
        }
    }
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(r->Speed, 0);
    EXPECT_GT(r->count, 2.5f);
    EXPECT_LT(r->count, 2.53f) << "right after 2.5";
}

} // namespace
} // namespace vantorra::test
