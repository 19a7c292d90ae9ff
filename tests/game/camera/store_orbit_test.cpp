/*
 * Drives the store camera's orbit with made-up touches and checks how SmoothFollow answers frame
 * by frame. The fixture sets up the bus and the camera and runs one step, so the test starts from
 * a settled pose. It waits without input, drags 100 pixels to the right, lifts the finger, then
 * watches the yaw run out. Touches go through the shared InputFeed, with a step after each so that
 * every event gets its own frame.
 */
#include "engine/input/input_feed.h"
#include "game/camera/smooth_follow.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

// A showroom: a bus on a turntable spot and the store camera orbiting it, no gameplay controller.
class StoreOrbitTest : public GameTest {
protected:
    StoreOrbitTest() : GameTest(VT_TEST_DATA_DIR "/content") {
        vt::GameObject* bus = makeObject("ShowroomBus");
        bus->transform().setPosition({5, 0, 5});
        camera_ = makeObject("StoreCamera");
        camera_->transform().setPosition({5, 3, -5});
        follow_ = camera_->AddComponent<SmoothFollow>();
        follow_->isStore = true;
        follow_->target = bus;
        follow_->distance = 10;
        follow_->height = 3;
        follow_->heightDamping = 2;
        step();
    }
    float yaw() const { return camera_->transform().eulerAngles().y; }

    vt::GameObject* camera_ = nullptr;
    SmoothFollow* follow_ = nullptr;
};

TEST_F(StoreOrbitTest, NothingMovesBeforeTheFirstDragAndTheOrbitSlowsDownAfterIt) {
    const glm::vec3 resting = camera_->transform().position();
    step(60);
    EXPECT_EQ(camera_->transform().position(), resting);
    EXPECT_EQ(follow_->target->name(), "ShowroomBus")
        << "without a gameplay controller the scene's target stays";

    vt::InputFeed::TouchEvent(0, vt::TouchPhase::Began, {400, 300});
    step();
    for (int x = 420; x <= 500; x += 20) {
        vt::InputFeed::TouchEvent(0, vt::TouchPhase::Moved, {static_cast<float>(x), 300});
        step();
    }
    vt::InputFeed::TouchEvent(0, vt::TouchPhase::Ended, {500, 300});
    step();
    EXPECT_FALSE(follow_->start);

    // The huge first value lets the first measured turn pass the "smaller than before" check.
    float previous = yaw(), previousTurn = 1e9f;
    for (int i = 0; i < 20; ++i) {
        step();
        // Shortest turn between two yaws, also across 0: from 359 to 1 the difference is -358,
        // plus 540 is 182, less 180 leaves 2.
        const float turn = std::abs(std::fmod(yaw() - previous + 540.0f, 360.0f) - 180.0f);
        EXPECT_GT(turn, 0.0f) << "frame " << i;
        EXPECT_LT(turn, previousTurn) << "frame " << i;
        previous = yaw();
        previousTurn = turn;
    }
    const glm::vec3 at = camera_->transform().position() - follow_->target->transform().position();
    EXPECT_NEAR(std::hypot(at.x, at.z), 10, 0.5) << "the orbit keeps its distance";
}

} // namespace
} // namespace vantorra::test
