/*
 * Steps the bus's camera rig through its views in a loaded city level and checks the cameras, the
 * HUD and the dashboard picture after each change. CameraRigTest loads the level and starts
 * driving before the test body, so its tests begin on the chase camera; they act through the HUD
 * button, the gear or the rig itself and then read the rig, the session and the scene. Views count
 * from 1 in the session and on the button, but from 0 in the rig's list. The stored-seat test has
 * a fixture without that start, because its preferences must be written before the level loads.
 */
#include "engine/anim/particle_system.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/camera_manager.h"
#include "game/camera/cinematic_cam.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vantorra::test {
namespace {

const std::string kCamButton = kHud + "MycameraBtn";
const std::string kMapView = kCanvas + "MinimaPCanvasCity/MapView";

// City level 1 with the bus's own rig: the chase camera, two driver's-seat views, the front view and
// the orbit view.
class CameraRigTest : public RealSceneTest {
protected:
    void SetUp() override {
        RealSceneTest::SetUp();
        loadLevel(1, 1);
        startDriving();
    }

    Camera_Manager& rig() { return *gm().setup().cameraRig(); }
    vt::GameObject* details() { return find(gm().setup().bus()->path() + "/Cabin/InteriorDetails"); }

    void switchCamera() {
        press(kCamButton);
        runFor(0.15); // the switch follows the button a tenth of a second later
    }
    // The indices of the rig's cameras that are active.
    std::vector<int> activeCameras() {
        // Collects every active camera instead of stopping at the first, so comparing with a
        // one-element list also proves that the previous view was switched off.
        std::vector<int> active;
        for (int i = 0; i < rig().cameraCount(); ++i)
            if (rig().cameraObject(i)->activeSelf()) active.push_back(i);
        return active;
    }
    const vt::Texture* dashboardPicture() { return rig().rawImage->material()->mainTexture().get(); }
    // The two steps after the change let the rig react to the gear before a test reads the
    // picture.
    void setGear(int gear) {
        rig().GetComponent<vt::VehicleController>()->setGear(gear);
        step(2);
    }
};

TEST_F(CameraRigTest, TheCameraButtonStepsThroughTheViewsInOrderAndBackToTheChaseCamera) {
    ASSERT_EQ(rig().cameraCount(), 5);
    EXPECT_EQ(rig().cameraObject(0), gm().MainCamera.get()) << "the scene's chase camera comes first";
    EXPECT_EQ(Session().currentCamera, 1) << "the first switch at the start selects the chase camera";
    EXPECT_EQ(activeCameras(), std::vector<int>{0});

    // The session starts at 1, so the first press gives 2; the press after 5 wraps to 1, and the
    // last 2 shows that a second round works like the first.
    for (int expected : {2, 3, 4, 5, 1, 2}) {
        SCOPED_TRACE("camera " + std::to_string(expected));
        switchCamera();
        const bool seat = expected == 2 || expected == 3;
        EXPECT_EQ(Session().currentCamera, expected);
        EXPECT_EQ(textOf(kCamButton + "/cameraNumber"), std::to_string(expected));
        EXPECT_EQ(activeCameras(), std::vector<int>{expected - 1});
        EXPECT_EQ(gm().hud().activeCamera(), rig().cameraObject(expected - 1)->GetComponent<vt::Camera>());
        EXPECT_EQ(rig().Inercam, seat);
        EXPECT_EQ(details()->activeSelf(), seat) << "interior details only in the driver's seat";
        EXPECT_EQ(shown(kMapView), !seat) << "the dashboard shows the map instead";
        EXPECT_EQ(shown(kCanvas + "orbitCamImg"), expected == 5);
        if (expected == 5) {
            // switchCamera has already used 0.15 s of the hint's time, so three more seconds end
            // just past its 3 s.
            runFor(3);
            EXPECT_FALSE(shown(kCanvas + "orbitCamImg")) << "the orbit hint shows for 3 s";
        }
    }
}

TEST_F(CameraRigTest, TheDashboardShowsTheRearViewWhileReversingAndTheMapOtherwise) {
    const vt::Texture* map = rig().minimap.get();
    const vt::Texture* rear = rig().backView.get();
    // If both pictures were missing or the same texture, the pointer comparisons below could not
    // tell the map from the rear view.
    ASSERT_TRUE(map && rear && map != rear);
    switchCamera();
    ASSERT_TRUE(rig().Inercam);
    EXPECT_EQ(dashboardPicture(), map);
    EXPECT_TRUE(rig().playerIcon->activeSelf());
    EXPECT_FALSE(rig().backViewCamera->activeSelf());

    setGear(-1);
    EXPECT_EQ(dashboardPicture(), rear);
    EXPECT_FALSE(rig().playerIcon->activeSelf()) << "no bus marker over the rear view";
    EXPECT_TRUE(rig().backViewCamera->activeSelf());
    EXPECT_FALSE(shown(kMapView));

    setGear(1);
    EXPECT_EQ(dashboardPicture(), map);
    EXPECT_TRUE(rig().playerIcon->activeSelf());
    EXPECT_FALSE(rig().backViewCamera->activeSelf());

    // Leaving the cabin while reversing turns the rear view off and gives the map back.
    setGear(-1);
    // Starting from view 2, the first press goes to the other driver's seat, view 3, and the
    // second to the front view, 4, with the bus still in reverse.
    switchCamera();
    switchCamera();
    EXPECT_EQ(Session().currentCamera, 4);
    EXPECT_FALSE(rig().backViewCamera->activeSelf());
    EXPECT_EQ(dashboardPicture(), map);
    EXPECT_TRUE(shown(kMapView));
}

TEST_F(CameraRigTest, UnderARoofTheWindscreenStaysDryUntilAnExteriorViewBringsTheRainBack) {
    std::vector<bool> raised;
    vt::Connection listening = GameManagerU::BridgeCheck.connect([&](bool open) { raised.push_back(open); });
    rig().RainPartical_->SetActive(true); // a rainy level
    auto* drops = rig().RainPartical_->GetComponent<vt::ParticleSystem>();
    switchCamera();
    runFor(1.1);
    ASSERT_FALSE(raised.empty());
    EXPECT_TRUE(raised.back()) << "open sky above the driver";
    EXPECT_TRUE(drops->emission.enabled);

    // A bridge deck over the bus.
    vt::GameObject* bridge = makeObject("Bridge");
    // The deck is wide enough to stay above the bus during the waits that follow, even if the bus
    // rolls a little.
    bridge->transform().setPosition(gm().setup().bus()->transform().position() + glm::vec3(0, 8, 0));
    bridge->AddComponent<vt::BoxCollider>()->setSize(glm::vec3(40, 1, 40));
    runFor(1.1);
    EXPECT_FALSE(raised.back()) << "a roof overhead";
    EXPECT_FALSE(drops->emission.enabled);

    // With the old reports dropped, the next check needs one raised from the second seat view; the
    // earlier false can't satisfy it.
    raised.clear();
    switchCamera(); // the second driver's-seat view is still under the bridge
    runFor(1.1);
    EXPECT_FALSE(raised.back());
    // No 1.1 s wait follows, so the report has to come within the 0.15 s of switchCamera, with the
    // bridge still overhead.
    switchCamera(); // the front view
    EXPECT_EQ(raised.back(), true) << "an exterior view always has the rain back";
}

// A fresh load after the player left the seat tilted and raised on bus 0.
class StoredSeatTest : public RealSceneTest {};

TEST_F(StoredSeatTest, AStoredTiltIsAppliedAsRadiansAndAStoredZeroLeavesTheDefault) {
    vt::Preferences::SetFloat("xrotation0", 0.05f);
    vt::Preferences::SetFloat("yaxis0", 2.15f);
    vt::Preferences::SetFloat("zaxis0", 0); // nothing stored
    loadLevel(1, 1);
    Camera_Manager& rig = *gm().setup().cameraRig();
    vt::Transform& seat = rig.DriverSeat->transform();
    // A copy taken before the stored seat is applied during the 0.15 s below; the later checks of
    // the position and the limits measure from it.
    const glm::vec3 built = seat.localPosition();
    EXPECT_EQ(vt::Preferences::GetInt("first"), 1) << "the default seat is stored on the first run";
    EXPECT_FLOAT_EQ(vt::Preferences::GetFloat("yaxis"), built.y);

    runFor(0.15);
    // Half the angle goes into the quaternion: x is sin(0.025), about 0.025, and w is cos(0.025),
    // about 0.9997. Writing 0.05 straight into x would miss by 0.025, far beyond the tolerance of
    // 1e-5.
    const glm::quat tilt = glm::angleAxis(0.05f, glm::vec3(1, 0, 0));
    EXPECT_NEAR(seat.localRotation().x, tilt.x, 1e-5) << "0.05 rad about x, not a quaternion x of 0.05";
    EXPECT_NEAR(seat.localRotation().w, tilt.w, 1e-5);
    EXPECT_NEAR(rig.dummyrotation->transform().localRotation().x, tilt.x, 1e-5);
    EXPECT_NEAR(seat.localPosition().y, 2.15f, 1e-5);
    EXPECT_FLOAT_EQ(seat.localPosition().z, built.z);
    EXPECT_NEAR(rig.ymax, built.y + 0.082f, 1e-5) << "limits around the built-in position";
    EXPECT_NEAR(rig.xRotateMax - rig.xRotateMin, 0.1f, 1e-5);
}

TEST_F(CameraRigTest, AMineShowsTheExplosionAtAFifthOfTheSpeedForFiveSecondsThenTheFailure) {
    switchCamera(); // from the driver's seat
    auto* cinematic = gm().MainCamera->GetComponent<CinematicCam>();
    ASSERT_TRUE(cinematic && cinematic->Explosioncam);
    rig().ExplodeBus();
    // The chase camera's object has to be active again although its Camera component is off, as it
    // carries the CinematicCam.
    EXPECT_EQ(activeCameras(), std::vector<int>{0});
    EXPECT_FALSE(gm().MainCamera->GetComponent<vt::Camera>()->enabled());
    EXPECT_TRUE(cinematic->Explosioncam->activeSelf());
    EXPECT_FALSE(shown(kCanvas + "GamePlayPanel/UIGrp"));
    auto* body = find(gm().setup().bus()->path() + "/Model/Body")->GetComponent<vt::MeshRenderer>();
    EXPECT_EQ(body->material()->color(), vt::Color::Black());
    EXPECT_FALSE(find(gm().setup().bus()->path() + "/Model/WheelFL")->activeSelf());

    double slowFrom = -1, slowUntil = -1, failedAt = -1;
    // Each time stays at -1 until its event is first seen. The limit of 360 frames is 12 s at 30
    // frames a second, more than the 5 s and 3.5 s expected below.
    for (int frame = 0; frame < 30 * 12 && failedAt < 0; ++frame) {
        step();
        const double now = vt::Time::realtimeAsDouble();
        if (slowFrom < 0 && vt::Time::timeScale() == 0.2f) slowFrom = now;
        // The time scale is also 1 before the slow motion, so its end counts only once its start
        // has been seen.
        if (slowFrom >= 0 && slowUntil < 0 && vt::Time::timeScale() == 1.0f) slowUntil = now;
        if (gm().hud().failureShowing()) failedAt = now;
    }
    ASSERT_GE(slowUntil, 0);
    // Measured in real time, because game time itself slows down: 1 s at a scale of 0.2 lasts 1 /
    // 0.2 = 5 s.
    EXPECT_NEAR(slowUntil - slowFrom, 5.0, 0.1) << "one second of game time at a fifth of the speed";
    ASSERT_GE(failedAt, 0);
    EXPECT_NEAR(failedAt - slowUntil, 3.5, 0.1);
}

} // namespace
} // namespace vantorra::test
