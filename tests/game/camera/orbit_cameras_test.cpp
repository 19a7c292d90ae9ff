/*
 * Feeds pointer, scroll and touch events to a set of drag and orbit cameras and checks their
 * angles, distances and limits. The fixture loads one scene and keeps hold of its orbit view and
 * main camera; the other cameras are switched on by the test that needs them. Input goes through
 * helpers that queue an event and then step a frame, so the components see it as they would a
 * player's. The mouse helpers share the last pointer position, which is why a drag carries on from
 * where the press was.
 */
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "game/camera/camera_drag_move.h"
#include "game/camera/camera_following.h"
#include "game/camera/camera_move.h"
#include "game/camera/camera_movement.h"
#include "game/camera/drag_camera.h"
#include "game/camera/smooth_camera_orbit_copy.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace vantorra::test {
namespace {

using vt::InputFeed;

constexpr float kFrame = 1.0f / 30.0f;

// Yaw and pitch of a transform in degrees, pitch in (-180, 180].
glm::vec2 YawPitch(const vt::Transform& t) {
    // The Euler angles come back as 0 to 360, so a pitch of 345 is turned into -15 to compare with
    // signed limits.
    glm::vec3 e = vt::ToEulerDegrees(t.rotation());
    return {e.y, e.x > 180 ? e.x - 360 : e.x};
}

// tests/data/content/scenes/8_orbit_cameras.json: a bus facing west with its orbit view behind it, a
// main camera over a turntable, a small control in the bottom-left corner and, switched off until a
// test needs them, the other drag cameras.
class OrbitCamerasTest : public vt::test::EngineTest {
protected:
    OrbitCamerasTest() {
        EXPECT_TRUE(engine().scenes().loadNow(8));
        EXPECT_EQ(log().count(vt::LogLevel::Error), 0);
        orbit = object("Bus/OrbitCamera")->GetComponent<SmoothCameraOrbitCopy>();
        mainCamera = &object("Main Camera")->transform();
    }
    vt::GameObject* object(const char* path) { return world().findByPath(path); }

    // The primary button goes down at `at`; then the pointer moves by `by` each frame.
    void press(glm::vec2 at, int button = 0) {
        // Remembered so that a following drag starts here. The move is sent before the button, so
        // the press lands at this point and not at the old one.
        pointer = at;
        InputFeed::PointerMoved(at);
        InputFeed::PointerButton(button, true);
        step();
    }
    void drag(glm::vec2 by, int frames) {
        for (int i = 0; i < frames; ++i) {
            pointer += by;
            InputFeed::PointerMoved(pointer);
            step();
        }
    }
    void release(int button = 0) {
        InputFeed::PointerButton(button, false);
        step();
    }
    // A finger's drag: down, `frames` moves by `by`, up.
    void swipe(glm::vec2 from, glm::vec2 by, int frames) {
        // Each phase gets a frame of its own, so the touch is seen to begin before it moves and to
        // end where it last was.
        InputFeed::TouchEvent(0, vt::TouchPhase::Began, from);
        step();
        for (int i = 1; i <= frames; ++i) {
            InputFeed::TouchEvent(0, vt::TouchPhase::Moved, from + by * static_cast<float>(i));
            step();
        }
        InputFeed::TouchEvent(0, vt::TouchPhase::Ended, from + by * static_cast<float>(frames));
        step();
    }

    SmoothCameraOrbitCopy* orbit;
    vt::Transform* mainCamera;
    glm::vec2 pointer{0.0f};
};

TEST_F(OrbitCamerasTest, TheOrbitViewStartsWhereItsCameraIsAndDoesNotSwingAround) {
    step(30);
    EXPECT_NEAR(orbit->xDeg, 270, 0.01);
    EXPECT_NEAR(orbit->yDeg, 15, 0.01);
    vt::Transform& cam = orbit->transform();
    EXPECT_NEAR(YawPitch(cam).x, 270, 0.5) << "still looking west, along the bus";
    EXPECT_GT(cam.position().x, 20) << "still behind the bus, east of it";
}

TEST_F(OrbitCamerasTest, LeftAloneTheOrbitTurnsByItselfAfterOneSecondAndADragStopsItAtOnce) {
    step();
    const float start = orbit->xDeg;
    // At 30 frames a second 49 frames are already over 1.6 s, so the idle second does not follow
    // frame time. Counting 0.02 a frame fits the bounds: 0.98 after 49 frames, 1.04 after 52.
    step(48);
    EXPECT_FLOAT_EQ(orbit->xDeg, start) << "49 frames: not yet";
    step(3);
    EXPECT_GT(orbit->xDeg, start);
    float before = orbit->xDeg;
    step();
    // At full speed that is 200 / 30 * 0.1, about 0.67 degrees a frame.
    EXPECT_NEAR(orbit->xDeg - before, 200 * kFrame * 0.1f, 1e-3) << "eased in to its full speed";

    press({900, 400});
    before = orbit->xDeg;
    step(5);
    EXPECT_FLOAT_EQ(orbit->xDeg, before) << "a held pointer that does not move holds the view";
    EXPECT_FLOAT_EQ(orbit->idleTimer, 0);
    drag({10, 0}, 3);
    // Each 10-pixel frame turns the view 10 * 0.1 * 200 * 0.02 = 4 degrees, 12 in all, or 0.4
    // degrees a pixel.
    EXPECT_NEAR(orbit->xDeg - before, 3 * 10 * 0.1f * 200 * 0.02f, 1e-3);
    release();
    before = orbit->xDeg;
    // Together with the frame inside release this is 41 frames, still short of the 49 that passed
    // without turning above.
    step(40);
    EXPECT_FLOAT_EQ(orbit->xDeg, before) << "the idle second counts again from the release";
}

TEST_F(OrbitCamerasTest, TheOrbitNeverPitchesBeyond80AndItsDistanceStaysWithinItsLimits) {
    step();
    struct Pitch {
        float pixelsUp;
        float limit;
    };
    for (Pitch c : {Pitch{400, -80}, Pitch{-400, 80}}) {
        press({900, 400});
        drag({0, c.pixelsUp}, 10);
        release();
        EXPECT_FLOAT_EQ(orbit->yDeg, c.limit) << c.pixelsUp;
        // The limit applies to the wanted angle at once; these frames let the smoothed view catch
        // up, so an overshoot would show.
        step(30);
        EXPECT_LE(std::abs(YawPitch(orbit->transform()).y), 80.01f) << c.pixelsUp;
    }
    struct Zoom {
        float notches;
        float limit;
    };
    const glm::vec3 centre = object("Bus")->transform().position() - orbit->targetOffset;
    for (Zoom c : {Zoom{30, 0.6f}, Zoom{-30, 20}}) {
        for (int i = 0; i < 10; ++i) {
            InputFeed::Scrolled({0, c.notches});
            step();
        }
        EXPECT_FLOAT_EQ(orbit->desiredDistance, c.limit) << c.notches;
        // Gives the eased distance time to arrive. The idle turn may set in meanwhile, but
        // circling the centre does not change the distance to it.
        step(90);
        EXPECT_NEAR(glm::distance(orbit->transform().position(), centre), c.limit, 0.01) << c.notches;
    }
}

TEST_F(OrbitCamerasTest, APressOnAControlDoesNotTurnTheOrbit) {
    step();
    const float start = orbit->xDeg;
    press({100, 100});
    drag({15, 0}, 10);
    release();
    EXPECT_FLOAT_EQ(orbit->xDeg, start) << "the press belongs to the control under it";
    press({700, 400});
    drag({15, 0}, 10);
    release();
    // The same drag of 150 pixels at 0.4 degrees a pixel gives about 60 degrees, so the first one
    // would have shown clearly had it counted.
    EXPECT_GT(orbit->xDeg, start + 50);
}

TEST_F(OrbitCamerasTest, AnOrbitWithoutTargetCirclesAPointAheadOfItself) {
    vt::GameObject* cam = makeObject("LoneCamera");
    cam->transform().setPosition({3, 2, 1});
    cam->AddComponent<SmoothCameraOrbitCopy>();
    step();
    vt::GameObject* made = vt::GameObject::Find("Cam Target");
    ASSERT_NE(made, nullptr);
    // The camera is not rotated and looks along +z, so the made target lies 5 m ahead: z = 1 + 5.
    EXPECT_NEAR(glm::distance(made->transform().position(), glm::vec3(3, 2, 6)), 0, 1e-4);
}

TEST_F(OrbitCamerasTest, CameraMoveWaitsForADragThenKeepsSpinningTheWayOfTheLastOne) {
    object("Canvas/DragArea")->SetActive(true);
    auto* move = object("Canvas/DragArea")->GetComponent<CameraMove>();
    const glm::vec3 still = mainCamera->position();
    step(10);
    EXPECT_EQ(mainCamera->position(), still) << "nothing before the first drag";

    swipe({500, 360}, {20, 0}, 5);
    ASSERT_TRUE(move->canDrag);
    EXPECT_NEAR(move->tempValueSign, kFrame * 5, 1e-5);
    EXPECT_NEAR(glm::distance(mainCamera->position(), object("Turntable")->transform().position()), 10, 1e-3);
    for (int frame = 0; frame < 3; ++frame) {
        const float before = move->x;
        step();
        EXPECT_NEAR(move->x - before, 2 * move->tempValueSign, 1e-4) << frame;
    }
    swipe({800, 360}, {-20, 0}, 5);
    // The second swipe replaces the spin of the first; had they added up, the two equal and
    // opposite drags would have left 0.
    EXPECT_NEAR(move->tempValueSign, -kFrame * 5, 1e-5) << "a drag to the left spins it left";
}

TEST_F(OrbitCamerasTest, CameraFollowingNeverLooksMoreThan40UpOrDown) {
    object("FollowCamera")->SetActive(true);
    auto* follow = object("FollowCamera")->GetComponent<cameraFollowing>();
    vt::Transform& walker = object("Walker")->transform();
    step();
    struct Case {
        glm::vec2 by;
        float pitch;
    };
    for (Case c : {Case{{0, 300}, -40}, Case{{0, -300}, 40}}) {
        // Back to the middle for each case. No button is pressed in this test: this camera follows
        // the bare pointer movement.
        pointer = {640, 360};
        InputFeed::PointerMoved(pointer);
        step();
        drag(c.by, 10);
        EXPECT_FLOAT_EQ(follow->mouseLook.y, -c.pitch);
        EXPECT_NEAR(YawPitch(follow->transform()).y, c.pitch, 0.01);
    }
    drag({40, 0}, 5);
    step(20);
    // mouseLook.x may be negative while the yaw read back is 0 to 360, hence the wrap: -30 becomes
    // 330.
    EXPECT_NEAR(YawPitch(walker).x, std::fmod(follow->mouseLook.x + 360, 360), 0.01)
        << "the walker turns with the view";
    EXPECT_NEAR(glm::distance(follow->transform().position() - glm::vec3(0, follow->lookOffset.y, 0),
                              walker.position()),
                5, 1e-3);
}

TEST_F(OrbitCamerasTest, DragCameraStopsAtItsLimitsButOneStepMayCarryItPast) {
    object("SlideCamera")->SetActive(true);
    vt::Transform& slide = object("SlideCamera")->transform();
    step();
    struct Case {
        float pressX, holdX, limit;
    };
    for (Case c : {Case{640, 1000, 10}, Case{640, 100, -10}}) {
        press({c.pressX, 360});
        drag({c.holdX - c.pressX, 0}, 1);
        // The camera keeps sliding while the pointer is held away from the press point. At 360 /
        // 1280 * 2 = 0.5625 a frame, 60 frames would cover 33.75, far more than the 10 to the
        // limit.
        step(60);
        release();
        const float stepSize = std::abs(c.holdX - c.pressX) / 1280 * 2;
        // Measured outwards from either limit: at -10.5 with limit -10 this is 0.5. It must be
        // under one step, as the camera may cross the limit but not go on from there.
        const float beyond = (slide.position().x - c.limit) * (c.limit > 0 ? 1 : -1);
        EXPECT_GE(beyond, 0) << c.limit;
        EXPECT_LT(beyond, stepSize) << c.limit;
    }
}

TEST_F(OrbitCamerasTest, CameraDragMoveKeepsTheGrabbedGroundUnderThePointerAndTheSecondButtonResets) {
    object("PanControl")->SetActive(true);
    step();
    const glm::vec3 home = mainCamera->position();
    auto* cam = mainCamera->gameObject().GetComponent<vt::Camera>();
    // Read before the press, while the camera is still at home; the drag then ends 160 pixels
    // right and 60 down, and the same ground point must lie there.
    const glm::vec3 grabbed = *CameraDragMove::PointerWorldPoint(*cam, {640, 360});
    press({640, 360});
    drag({16, -6}, 10);
    EXPECT_NE(mainCamera->position(), home);
    const glm::vec3 under = *CameraDragMove::PointerWorldPoint(*cam, pointer);
    EXPECT_NEAR(glm::distance(under, grabbed), 0, 0.05);
    release();
    press(pointer, 1);
    EXPECT_EQ(mainCamera->position(), home);
}

TEST_F(OrbitCamerasTest, CameraMovementTurnsAQuarterForHalfTheViewAndKeepsItsDistance) {
    object("TurnControl")->SetActive(true);
    step();
    press({320, 360});
    // 8 frames of 80 pixels make 640, half of a view 1280 wide.
    drag({80, 0}, 8);
    release();
    EXPECT_NEAR(glm::distance(mainCamera->position(), object("Turntable")->transform().position()), 10, 1e-3);
    EXPECT_NEAR(YawPitch(*mainCamera).x, 90, 0.05) << "half the view's width turns a quarter";
    EXPECT_NEAR(YawPitch(*mainCamera).y, 30, 0.05);
}

} // namespace
} // namespace vantorra::test
