/*
 * Follows a wheel's forward and reverse spin-downs through their timed steps: fast, slow, then
 * switched off by themselves. Enabling a component starts its run, and its speed and enabled flag
 * show how far it has come. The two share one wheel, so starting the reverse run has to end the
 * forward one. The last test checks that the wheel holds still while the game is paused.
 */
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/gameplay/game_manager_u.h"
#include "game/vehicle/body_effect_on_brake.h"
#include "game/vehicle/wheel_spin_down.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

// A displayed bus's wheel with both spin-downs (both disabled) beside a body that nods.
class WheelSpinDownTest : public GameTest {
protected:
    WheelSpinDownTest() : GameTest(VT_TEST_DATA_DIR "/content") {
        wheel_ = makeObject("Wheel");
        wheel_->SetActive(false);
        forward_ = wheel_->AddComponent<WheelRotation1>();
        reverse_ = wheel_->AddComponent<WheelRotation2>();
        // Both are disabled while the wheel is still inactive, so that showing it starts neither
        // run and each test chooses its own moment.
        reverse_->setEnabled(false);
        forward_->setEnabled(false);
        wheel_->AddComponent<BodyEffectOnBrake>();
        wheel_->SetActive(true);
        step();
    }

    vt::GameObject* wheel_ = nullptr;
    WheelRotation1* forward_ = nullptr;
    WheelRotation2* reverse_ = nullptr;
};

TEST_F(WheelSpinDownTest, AnArrivalSpinsFastThenSlowThenStops) {
    forward_->setEnabled(true);
    struct Sample {
        double at;
        float speed;
        bool enabled;
    };
    double t = 0;
    for (const Sample s : {Sample{0.5, 800, true}, Sample{1.3, 800, true}, Sample{1.6, 200, true},
                           Sample{2.1, 200, true}, Sample{2.4, 200, false}}) {
        // Sample times count from the start, so only the difference is run: 0.5, 0.8, 0.3, 0.5 and
        // 0.3 s. The drop to 200 thus lies between 1.3 and 1.6 s and the end between 2.1 and 2.4
        // s.
        runFor(s.at - t);
        t = s.at;
        EXPECT_FLOAT_EQ(forward_->speed, s.speed) << "at " << s.at << " s";
        EXPECT_EQ(forward_->enabled(), s.enabled) << "at " << s.at << " s";
    }
    const glm::quat resting = wheel_->transform().localRotation();
    step(10);
    EXPECT_EQ(wheel_->transform().localRotation(), resting) << "a stopped wheel stays still";
}

TEST_F(WheelSpinDownTest, ReversingStopsTheForwardSpinAtOnce) {
    forward_->setEnabled(true);
    runFor(1.0);
    reverse_->setEnabled(true);
    EXPECT_FALSE(forward_->enabled());
    EXPECT_FLOAT_EQ(reverse_->speed, -800);
    runFor(1.0);
    // The forward run would be 2.0 s old here and already slow, while the reverse one is 1.0 s old
    // and still fast.
    EXPECT_FLOAT_EQ(reverse_->speed, -800) << "its own clock, not the forward one's";
    runFor(1.3);
    EXPECT_FALSE(reverse_->enabled());
    // Left running, the forward steps would have set this to 200 by 1.6 s after its start.
    EXPECT_FLOAT_EQ(forward_->speed, 800) << "the forward steps were cancelled";
}

TEST_F(WheelSpinDownTest, APausedGameHoldsTheWheel) {
    forward_->setEnabled(true);
    step();
    vt::Time::setTimeScale(GameManagerU::ZeroTime);
    const glm::quat before = wheel_->transform().localRotation();
    step(5);
    EXPECT_EQ(wheel_->transform().localRotation(), before);
    vt::Time::setTimeScale(1);
}

} // namespace
} // namespace vantorra::test
