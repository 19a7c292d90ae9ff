/*
 * Feeds SteringController a steering value and a frame length by calling Follow directly, then
 * reads the hands' position P2 and the two blend values it hands to the animator. The animator
 * receives a value one call after P2 reaches it, so the checks after a change allow for that lag.
 */
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/vehicle/stering_controller.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

class SteringControllerTest : public GameTest {
protected:
    SteringControllerTest() : GameTest(VT_TEST_DATA_DIR "/content") {
        vt::GameObject* cabin = makeObject("Cabin");
        animator_ = cabin->AddComponent<vt::Animator>();
        hands_ = cabin->AddComponent<SteringController>();
        hands_->animator = animator_;
        step();
    }
    vt::Animator* animator_ = nullptr;
    SteringController* hands_ = nullptr;
};

TEST_F(SteringControllerTest, TheHandsFollowTheSteeringWithADelayAndAtLimitedSpeed) {
    hands_->Follow(3.0f, 0.5f); // clamped to 1; at most 0.5 x 0.5 a frame
    EXPECT_FLOAT_EQ(hands_->steerInput, 1);
    EXPECT_FLOAT_EQ(hands_->P2, 0.25f);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Blendd"), 0) << "last frame's value";
    // From 0.25, at 0.25 a call, the hands need at least three more calls to reach 1 and the
    // animator one more; ten leave room.
    for (int i = 0; i < 10; ++i)
        hands_->Follow(1, 0.5f);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Blendd"), 1);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Blend"), 1);

    // Turning left: "Blendd" swings through to -1, "Blend" keeps the size of the turn.
    for (int i = 0; i < 20; ++i)
        hands_->Follow(-1, 0.5f);
    // From 1 to -1 is a distance of 2, at least eight calls at 0.25 each, so twenty are enough.
    EXPECT_FLOAT_EQ(animator_->GetFloat("Blendd"), -1);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Blend"), 1);
}

} // namespace
} // namespace vantorra::test
