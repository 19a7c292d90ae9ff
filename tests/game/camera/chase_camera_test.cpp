/*
 * Runs the chase camera in a loaded level and measures where it comes to rest relative to the bus,
 * then checks the finish camera and two offset-following cameras in the same scene. The fixture
 * adds the follow component to the scene data and takes the bus out of the hands of the physics,
 * so a test moves it by setting its transform. Camera placement is mostly read along the bus's own
 * heading, which keeps the checks independent of where the level puts the bus. Each test loads the
 * level first, because the helpers look up live scene objects.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/camera_follow_rotate.h"
#include "game/camera/finish_cam.h"
#include "game/camera/my_camera_controller.h"
#include "game/camera/smooth_follow.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

using vt::Json;

// The test gameplay scene with the chase camera on its main camera, the bus held still.
class ChaseCameraTest : public GameplayTest {
protected:
    // The component goes into the scene data before the level is built, so it starts together with
    // the level. Only the damping is given; distance and height come from the bus's name.
    void load() {
        loadLevel(1, 1, [](Json& scene) {
            for (Json& object : scene["objects"])
                if (object["name"] == "Main Camera")
                    object["components"].push_back(
                        {{"type", "SmoothFollow"}, {"rotationDamping", 3}, {"heightDamping", 2}});
        });
        // Forces, gravity and collisions do not move a kinematic body, so the camera has a steady
        // target to settle on. Setting the transform still moves the bus, which the turning and
        // finish tests rely on.
        busObject().GetComponent<vt::Rigidbody>()->setIsKinematic(true);
    }
    vt::GameObject& busObject() { return *gm().setup().bus(); }
    vt::GameObject& camera() { return *find("/Main Camera"); }
    SmoothFollow& follow() { return *camera().GetComponent<SmoothFollow>(); }
    glm::vec3 busPosition() { return busObject().transform().position(); }
    // Where the camera is relative to the bus: metres behind it along its heading, and above it.
    float behind() {
        // Projected on the heading and negated, so a camera behind gives a positive number: bus at
        // z = 0 facing +z, camera at z = -17, dot product -17, result 17. A sideways offset does
        // not show in it.
        const glm::vec3 offset = camera().transform().position() - busPosition();
        return -glm::dot(offset, busObject().transform().forward());
    }
    float above() { return camera().transform().position().y - busPosition().y; }
};

struct PlacementCase {
    const char* busName;
    float distance, height;
};

class ChaseDistanceTest : public ChaseCameraTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ChaseDistanceTest, TheCameraSettlesBehindAndAboveTheBusByItsName) {
    const PlacementCase& c = GetParam();
    load();
    // Renamed before any time runs: the name decides distance and height, so it must be in place
    // when the camera takes its target.
    busObject().setName(c.busName);
    runFor(8); // the target is taken 0.1 s after start, then the height damps in
    EXPECT_EQ(follow().target.get(), &busObject());
    EXPECT_EQ(follow().playerRigid.get(), busObject().GetComponent<vt::Rigidbody>());
    EXPECT_FLOAT_EQ(follow().distance, c.distance);
    EXPECT_FLOAT_EQ(follow().height, c.height);
    EXPECT_NEAR(behind(), c.distance, 0.05);
    EXPECT_NEAR(above(), c.height, 0.05);
    // It looks at the bus.
    const glm::vec3 toBus = glm::normalize(busPosition() - camera().transform().position());
    EXPECT_GT(glm::dot(camera().transform().forward(), toBus), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(
    BusNames, ChaseDistanceTest,
    ::testing::Values(PlacementCase{"3. Red Bus", 19, 6.6f}, PlacementCase{"bus1", 16, 5},
                      PlacementCase{"5_opt", 16, 6}, PlacementCase{"bus2_A_Compressed", 17, 8},
                      PlacementCase{"AlpineTourer", 18, 6.2f}, PlacementCase{"CityRunner", 16, 5.5f},
                      // The match is exact: no other name, however close, has a row.
                      PlacementCase{"3. Red Bus(Clone)", 17, 5}, PlacementCase{"TestBus0", 17, 5}));

TEST_F(ChaseCameraTest, TheCameraSwingsRoundAfterTheBusTurnsAlongTheShorterArc) {
    load();
    runFor(8);
    // A quarter turn to the left: the camera follows over time, never through the long way round.
    busObject().transform().setRotation(busObject().transform().rotation() * vt::EulerDegrees({0, -90, 0}));
    const float wanted = busObject().transform().eulerAngles().y;
    // Starts at the size of the turn. A swing the long way round would first widen the gap beyond
    // 90 and fail at once.
    float previousGap = 90;
    for (int i = 0; i < 15; ++i) {
        step();
        // Wraps the yaw difference into -180 to 180 before taking its size. Camera at 0 and wanted
        // 270: -270 + 540 = 270, less 180 is 90, not 270. The 540 also keeps the fmod argument
        // positive.
        float gap =
            std::abs(std::fmod(camera().transform().eulerAngles().y - wanted + 540.0f, 360.0f) - 180.0f);
        EXPECT_LE(gap, previousGap + 1e-3f) << "frame " << i;
        previousGap = gap;
    }
    EXPECT_GT(previousGap, 5) << "damped, not at once";
    runFor(5);
    EXPECT_NEAR(behind(), follow().distance, 0.05);
}

TEST_F(ChaseCameraTest, AWallBehindTheBusPullsTheCameraInFrontOfItAndLettingGoMovesItBack) {
    load();
    runFor(8);
    const float full = behind();
    // A wall across the road 8 m behind the bus, much higher than the camera.
    vt::GameObject* wall = makeObject("Wall");
    // The box is 1 m thick, so its near face lies 7.5 m behind the bus; that is the bound checked
    // below.
    wall->transform().setPosition(busPosition() - busObject().transform().forward() * 8.0f);
    wall->transform().setRotation(busObject().transform().rotation());
    auto* box = wall->AddComponent<vt::BoxCollider>();
    box->setSize({40, 30, 1});
    step(3);
    EXPECT_LT(behind(), 7.5f) << "in front of the wall";
    EXPECT_GT(behind(), 2.0f);
    const glm::vec3 eye = camera().transform().position();
    const glm::vec3 toBus = busPosition() + glm::vec3(0, 1.5f, 0) - eye;
    // All hits along the ray are looked at, not just the nearest, so the bus's own colliders
    // cannot hide the wall. The ray ends 1.5 m above the bus's position.
    for (const vt::RaycastHit& hit : vt::Physics::RaycastAll(eye, glm::normalize(toBus), glm::length(toBus)))
        EXPECT_NE(hit.gameObject(), wall) << "nothing between the camera and the bus";

    wall->SetActive(false);
    step(2);
    EXPECT_LT(behind(), full - 1) << "it moves back out gently";
    runFor(5);
    EXPECT_NEAR(behind(), full, 0.05);
}

TEST_F(ChaseCameraTest, TheFinishCameraKeepsLookingAtTheBus) {
    load();
    vt::GameObject* finish = makeObject("FinishCamera");
    finish->transform().setPosition(busPosition() + glm::vec3(30, 6, 40));
    finish->AddComponent<FinishCam>();
    // The first pass checks the aim from the start position, the second that the camera aims again
    // after the bus has moved.
    for (const glm::vec3 move : {glm::vec3(0), glm::vec3(-12, 0, 25)}) {
        busObject().transform().setPosition(busPosition() + move);
        step();
        const glm::vec3 toBus = glm::normalize(busPosition() - finish->transform().position());
        EXPECT_GT(glm::dot(finish->transform().forward(), toBus), 0.9999f);
    }
}

// The two follow-with-offset cameras, in the target's own space and in world space.
TEST_F(ChaseCameraTest, FollowCamerasHoldTheirOffsetAndWarnWithoutATarget) {
    load();
    vt::GameObject& bus = busObject();
    bus.transform().setRotation(vt::EulerDegrees({0, 90, 0})); // facing +x
    const glm::vec3 offset{0, 3, -10};

    vt::GameObject* first = makeObject("ControllerCamera");
    auto* controller = first->AddComponent<MyCameraController>();
    // The two entries differ so that the check below proves currentCam picks the second one.
    controller->offsetPosition = {glm::vec3(1, 1, 1), offset};
    controller->currentCam = 1;
    vt::GameObject* second = makeObject("RotateCamera");
    auto* rotate = second->AddComponent<CameraFollowRotate>();
    rotate->offsetPosition = offset;
    rotate->offsetPositionSpace = follow::Space::World;
    rotate->lookAt = false;

    step();
    EXPECT_TRUE(log().contains(vt::LogLevel::Warning, "Missing target ref !"));
    EXPECT_EQ(first->transform().position(), glm::vec3(0)) << "nothing moves without a target";

    controller->target = &bus;
    rotate->target = &bus;
    step();
    const glm::vec3 at = busPosition();
    // With the bus facing +x, its own backward direction is -x, so the offset (0, 3, -10) becomes
    // (-10, 3, 0) in the world. The other camera adds the same offset unrotated.
    const glm::vec3 own = first->transform().position() - at;
    EXPECT_NEAR(own.x, -10, 1e-3) << "behind the bus in its own space";
    EXPECT_NEAR(own.y, 3, 1e-3);
    EXPECT_NEAR(own.z, 0, 1e-3);
    const glm::vec3 toBus = glm::normalize(at - first->transform().position());
    EXPECT_GT(glm::dot(first->transform().forward(), toBus), 0.9999f) << "it looks at the bus";

    const glm::vec3 world = second->transform().position() - at;
    EXPECT_NEAR(glm::length(world - offset), 0, 1e-3) << "the offset added in world space";
    EXPECT_GT(glm::dot(second->transform().forward(), bus.transform().forward()), 0.9999f)
        << "without lookAt it turns with the bus";
}

} // namespace
} // namespace vantorra::test
