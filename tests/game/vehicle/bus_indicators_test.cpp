/*
 * Drives a BusIndicators by calling noteSteering directly and reads back the side, the lamps'
 * active flags and the tick's playing state. The fixture wires one lamp a side and a looping tick
 * that is not yet playing; steer then feeds frames of 0.02 s, so the timings below count steering
 * frames, not engine frames. Positive values turn right and negative ones left. Within a test each
 * check builds on the steering before it.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/vehicle/bus_indicators.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

using Side = BusIndicators::Side;

// Indicators with one lamp a side and the ticking clip, steered frame by frame at 50 frames/s.
class BusIndicatorsTest : public GameTest {
protected:
    BusIndicatorsTest() : GameTest(VT_TEST_DATA_DIR "/content") {
        indicators = makeObject("Bus")->AddComponent<BusIndicators>();
        left = makeObject("LeftLamp");
        right = makeObject("RightLamp");
        indicators->leftLamps = {left};
        indicators->rightLamps = {right};
        tick = makeObject("Tick")->AddComponent<vt::AudioSource>();
        tick->playOnAwake = false;
        tick->loop = true;
        tick->clip = vt::Asset<vt::AudioClip>(vt::AudioClip::Create("indicator", 0.8));
        indicators->tick = tick;
        step();
    }
    void steer(float value, double seconds) {
        // Adding 0.5 rounds to the nearest frame, since a product such as 0.32 * 50 could land
        // just under 16 and be cut to 15.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i)
            indicators->noteSteering(value, 0.02f);
    }

    BusIndicators* indicators = nullptr;
    vt::GameObject* left = nullptr;
    vt::GameObject* right = nullptr;
    vt::AudioSource* tick = nullptr;
};

TEST_F(BusIndicatorsTest, HoldingATurnBlinksThatSideWithTheTickAndStraighteningCancelsIt) {
    steer(0.6f, 0.2);
    EXPECT_EQ(indicators->side(), Side::None) << "a quick correction is no turn";
    steer(0, 0.1);
    steer(0.6f, 0.32);
    ASSERT_EQ(indicators->side(), Side::Right);
    EXPECT_TRUE(tick->isPlaying());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());

    // Lit for the first half of each 0.8 s period, dark for the second.
    steer(0.6f, 0.36);
    EXPECT_TRUE(right->activeSelf());
    // With up to 0.04 s of the period gone at the first check, 0.36 s more stays under 0.4 s, 0.44
    // s falls in the dark half and 0.84 s in the next lit one.
    steer(0.6f, 0.08);
    EXPECT_FALSE(right->activeSelf());
    steer(0.2f, 0.4); // easing the wheel back through the turn keeps it on
    EXPECT_TRUE(right->activeSelf());
    EXPECT_EQ(indicators->side(), Side::Right);

    steer(0.05f, 0.9);
    EXPECT_EQ(indicators->side(), Side::Right);
    steer(0.05f, 0.12);
    EXPECT_EQ(indicators->side(), Side::None) << "a second back near the middle cancels it";
    EXPECT_FALSE(tick->isPlaying());
    EXPECT_FALSE(right->activeSelf());
}

TEST_F(BusIndicatorsTest, SwingingIntoTheOtherTurnSwitchesSidesAndDisablingTurnsThemOff) {
    steer(-0.8f, 0.4);
    ASSERT_EQ(indicators->side(), Side::Left);
    EXPECT_TRUE(left->activeSelf());
    steer(0.8f, 0.4);
    ASSERT_EQ(indicators->side(), Side::Right);
    EXPECT_FALSE(left->activeSelf());
    // The left lamp came on about 0.3 s into its turn, so a blink carried over would now be about
    // 0.5 s into its period and dark; a lit lamp shows that the period began again.
    EXPECT_TRUE(right->activeSelf()) << "the new side starts lit, with its first tick";
    EXPECT_TRUE(tick->isPlaying());

    indicators->setEnabled(false); // the bus hidden at a stop
    EXPECT_EQ(indicators->side(), Side::None);
    EXPECT_FALSE(tick->isPlaying());
    EXPECT_FALSE(right->activeSelf());
}

} // namespace
} // namespace vantorra::test
