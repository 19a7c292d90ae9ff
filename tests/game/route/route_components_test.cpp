/*
 * Checks the aids that show the player the route: the camera preview along a curve, the pause at a
 * point of interest, the GPS line and the blinking indicator. The preview tests set the
 * controller's position, speed and direction directly and let a few frames run, so one leg's end
 * can be tested without playing the whole flight. The other tests each build a single component in
 * an empty scene and watch it over time.
 */
#include "engine/core/time.h"
#include "game/environment/quality_setting_script.h"
#include "game/route/custom_path_manager.h"
#include "game/route/gps_handler.h"
#include "game/route/indecator.h"
#include "game/route/inter_mediate_points_for_preview.h"
#include "game/route/objective_controller.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {

namespace {

// A preview controller with a straight curve of four waypoints and no gameplay controller around it.
class PreviewTest : public GameTest {
protected:
    // The curve is drawn only once all four waypoints are in place, at z 0, 10, 20 and 30. The
    // frame that follows lets the components start, and only then is the curve marked as
    // generated, which the tests rely on to move the rig at once.
    PreviewTest() : GameTest(VT_TEST_DATA_DIR "/content") {
        vt::GameObject* root = makeObject("Preview");
        controller = root->AddComponent<Objective_Controller>();
        vt::GameObject* curveObject = makeObject("Curve", root);
        curve = curveObject->AddComponent<CustomPathManager>();
        rig = makeObject("Rig", root);
        makeObject("Camera", rig);
        controller->customPathManager = curve;
        controller->movingObject = rig;
        for (int i = 0; i < 4; ++i) {
            vt::GameObject* w = makeObject("W" + std::to_string(i), curveObject);
            w->transform().setPosition({0, 0, 10.0f * static_cast<float>(i)});
            curve->waypoints.emplace_back(w);
        }
        curve->DrawCurved();
        controller->SetTargetPoint({0, 0, 30}, glm::quat(1, 0, 0, 0));
        step();
        controller->curveGenerated = true;
    }

    Objective_Controller* controller = nullptr;
    CustomPathManager* curve = nullptr;
    vt::GameObject* rig = nullptr;
};

} // namespace

TEST_F(PreviewTest, TheOutwardLegEndsAt099AndTheReturnLegBelowZero) {
    controller->forward = true;
    controller->stop = true;
    // Starting just before the end with a high speed, three frames carry the value past it. It
    // must then rest exactly on the limit, with the speed set back for the return leg.
    controller->t = 0.98f;
    controller->speed = 1;
    step(3);
    EXPECT_FALSE(controller->stop);
    EXPECT_FLOAT_EQ(controller->t, Objective_Controller::kFarEnd);
    EXPECT_FLOAT_EQ(controller->speed, Objective_Controller::kLegStartSpeed);

    controller->forward = false;
    controller->stop = true;
    // The same approach from the other side: the value would fall below zero and has to be held at
    // the home end.
    controller->t = 0.01f;
    controller->speed = 1;
    step(3);
    EXPECT_FALSE(controller->stop);
    EXPECT_FLOAT_EQ(controller->t, Objective_Controller::kHomeEnd);
}

TEST_F(PreviewTest, ThePreviewFollowsTheCurveAndItsEndClosesIt) {
    controller->forward = true;
    controller->stop = true;
    controller->t = 0.5f;
    step();
    EXPECT_NEAR(rig->transform().position().z, 15, 1.0f) << "half way along the 30 m curve";
    controller->SkipPreview();
    step();
    EXPECT_FALSE(controller->previewRunning());
    EXPECT_FALSE(controller->gameObject().activeSelf());
}

TEST_F(PreviewTest, APointOfInterestPausesThePreviewOnlyOnce) {
    vt::GameObject* spot = makeObject("Spot");
    auto* point = spot->AddComponent<InterMediate_Points_For_Preview>();
    step();
    point->Preview();
    EXPECT_FLOAT_EQ(controller->maxSpeed, Objective_Controller::kPauseSpeed);
    // Runs slightly longer than the controller's own wait, so the test still holds if that
    // duration is changed.
    runFor(controller->waitForIntermediatePreview + 0.2);
    EXPECT_FLOAT_EQ(controller->maxSpeed, 0.8f) << "restored after the pause";
    // The second call must leave the speed alone; a repeated pause would show as the low pause
    // speed after the next frame.
    point->Preview(); // passed again on the way back
    step();
    EXPECT_FLOAT_EQ(controller->maxSpeed, 0.8f);
    EXPECT_TRUE(point->view);
}

class RouteAidsTest : public GameTest {
protected:
    RouteAidsTest() : GameTest(VT_TEST_DATA_DIR "/content") {}
};

TEST_F(RouteAidsTest, TheGpsLineDrawsTheFirstTwentyCornersFiveMetresLower) {
    std::vector<glm::vec3> corners;
    // More corners than the line may hold, so the cut is visible: the last one drawn is the
    // twentieth, at x 19, and height 2 less 5 gives -3.
    for (int i = 0; i < 35; ++i)
        corners.push_back({static_cast<float>(i), 2, 0});
    std::vector<glm::vec3> line;
    GpsHandler::LineFor(corners, line);
    ASSERT_EQ(line.size(), 20u);
    EXPECT_EQ(line.front(), glm::vec3(0, -3, 0));
    EXPECT_EQ(line.back(), glm::vec3(19, -3, 0));
}

TEST_F(RouteAidsTest, TheGpsRedrawsEveryTenthOfASecondAndHaltsWithTheClock) {
    auto* gps = makeObject("Gps")->AddComponent<GpsHandler>();
    step();
    runFor(0.5);
    EXPECT_EQ(gps->redraws(), 0) << "no target, no redraw";
    gps->SetTargetPoint({0, 0, 50});
    runFor(1.0, 100);
    const int running = gps->redraws();
    // Ten redraws fit into one second; one more or less is allowed, since the first may fall
    // anywhere within its tenth.
    EXPECT_GE(running, 9);
    EXPECT_LE(running, 11);
    vt::Time::setTimeScale(0);
    runFor(1.0, 100);
    EXPECT_EQ(gps->redraws(), running);
    // The scale is set through a static call and not on the scene, so it is put back before the
    // test ends.
    vt::Time::setTimeScale(1);
}

TEST_F(RouteAidsTest, AnIndicatorBlinksOnlyFromQualityLevelTwo) {
    auto* settings = makeObject("Quality")->AddComponent<QualitySettingScript>();
    step();
    for (int quality : {1, 3}) {
        settings->QualityLevel = quality;
        vt::GameObject* light = makeObject("Light" + std::to_string(quality));
        // Starting switched off makes the low-quality case clear: if nothing touches the light,
        // both samples are off.
        light->SetActive(false);
        auto* indicator = makeObject("Indicator" + std::to_string(quality))->AddComponent<Indecator>();
        indicator->indcator = light;
        step();
        const bool firstSecond = light->activeSelf();
        // Just over a second lands early in the next phase, well before the light would change
        // again.
        runFor(1.05);
        const bool secondSecond = light->activeSelf();
        if (quality < Indecator::kLowestBlinkingQuality) {
            EXPECT_FALSE(firstSecond || secondSecond) << "quality " << quality << " leaves it as set";
        } else {
            EXPECT_TRUE(firstSecond) << "on for the first second";
            EXPECT_FALSE(secondSecond) << "off for the next";
        }
    }
}

} // namespace vantorra::test
