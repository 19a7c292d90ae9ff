#include "engine/core/time.h"
#include "engine/input/gamepad_names.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "game/camera/camera_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/level.h"
#include "game/gameplay/screen_fade.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace vantorra::test {
namespace {

const std::string kTime = "/Canvas/GamePlayPanel/TimeBox/crntTime";
const std::string kTutorial = "/Canvas/TutorialPanel";
const std::string kHints = kTutorial + "/TutorialObjects/";

vt::Json SavedRecord() {
    std::ifstream file(EG_SaveLoad::GetSavePath());
    std::stringstream text;
    text << file.rdbuf();
    return vt::Json::parse(text.str());
}

class LevelPlayTest : public RealSceneTest {
protected:
    void expectHints(std::initializer_list<int> visible) {
        for (int i = 0; i <= 10; ++i) {
            bool expected = std::find(visible.begin(), visible.end(), i) != visible.end();
            EXPECT_EQ(shown(kHints + "T" + std::to_string(i)), expected) << "T" << i;
        }
    }
};

// The very first level a player confirms: the tutorial walks through the real display, the last
// hint's button brings the engine button, and the engine starts the drive.
TEST_F(LevelPlayTest, TheFirstLevelRunsTheTutorialThroughTheDisplayUntilTheEngineStarts) {
    loadLevel(1, 1, false);
    EXPECT_TRUE(shown(kCanvas + "levelDescriptionPanel/Card/Missions/Mission01"));
    press(kOk);
    EXPECT_TRUE(SavedRecord()["isShowTutorial"]);
    EXPECT_TRUE(shown(kTutorial));
    expectHints({0});
    // A click on the panel, Enter, Space or the gamepad's A: each advances it by one step.
    struct Advance {
        const char* how;
        std::function<void()> act;
    };
    auto key = [](vt::KeyCode k) {
        return [k] {
            vt::InputFeed::Key(k, true);
            vt::InputFeed::Key(k, false);
        };
    };
    const Advance advances[] = {{"click", [&] { press(kTutorial); }},
                                {"Enter", key(vt::KeyCode::Return)},
                                {"A",
                                 [] {
                                     vt::InputFeed::SetAxis(vt::gamepad::AxisName("A"), 1);
                                     vt::InputFeed::SetAxis(vt::gamepad::AxisName("A"), 0);
                                 }},
                                {"Space", key(vt::KeyCode::Space)}};
    const std::initializer_list<int> steps[] = {{1, 8}, {2, 3}, {4, 5}, {10}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(advances[i].how);
        advances[i].act();
        step(2);
        expectHints(steps[i]);
        EXPECT_FALSE(shown(kHud + "engineBtn"));
        if (i == 2) {
            EXPECT_TRUE(shown(kHints + "T4/Pad")) << "the gamepad was used last: the hint names its button";
            EXPECT_FALSE(shown(kHints + "T4/Keys"));
        }
    }
    EXPECT_TRUE(shown(kHud + "MapArrowPointer"));
    // The panel takes no clicks now; Enter presses NEXT.
    key(vt::KeyCode::Return)();
    step(2);
    expectHints({6, 7});
    EXPECT_TRUE(shown(kHud + "engineBtn"));
    EXPECT_TRUE(shown(kHints + "T6/Keys")) << "a key was used last";
    EXPECT_EQ(textOf(kHints + "T6/Keys"), "Keys: E");
    EXPECT_EQ(textOf(kHints + "T6/Pad"), "Gamepad: Y");
    // Nothing follows the last hint: the arrows and Space are the bus's again.
    vt::InputFeed::Key(vt::KeyCode::LeftArrow, true);
    step();
    EXPECT_FLOAT_EQ(vt::Input::GetAxis("Horizontal"), -1);
    vt::InputFeed::Key(vt::KeyCode::LeftArrow, false);
    step();

    press(kHud + "engineBtn/Button");
    runFor(1.1);
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_TRUE(shown(kHud + "PauseBtn"));
    EXPECT_TRUE(GameManager::Instance().StartGamePlay);
    ASSERT_TRUE(vt::UI::PressDown(kHud + "GasBtn"));
    runFor(3);
    EXPECT_GT(bus().speed(), 5.0f) << "the bus drives off while the gas is held";
    ASSERT_TRUE(vt::UI::Release(kHud + "GasBtn"));
}

// The touch controls fade out while the player drives with keys or a gamepad, stay out when the
// mouse only moves, and come back at a click; the readouts stay.
TEST_F(LevelPlayTest, TheTouchControlsStepBackForKeysAndAGamepadAndComeBackAtAClick) {
    loadLevel(1, 2);
    startDriving();
    runFor(1.5);
    auto alpha = [&](const char* control) {
        return find(kHud + control)->GetComponent<vt::CanvasGroup>()->alpha;
    };
    EXPECT_FLOAT_EQ(alpha("GasBtn"), 1) << "up until a key is used";
    struct Case {
        const char* input;
        std::function<void()> use;
        float expected;
    };
    const Case cases[] = {
        {"a key", [] { vt::InputFeed::Key(vt::KeyCode::UpArrow, true); }, 0},
        {"a mouse move",
         [] {
             vt::InputFeed::PointerMoved({300, 300});
         },
         0},
        {"a click",
         [] {
             vt::InputFeed::PointerButton(0, true);
             vt::InputFeed::PointerButton(0, false);
         },
         1},
        {"the gamepad's trigger", [] { vt::InputFeed::SetAxis(vt::gamepad::AxisName("RightTrigger"), 1); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        c.use();
        runFor(0.5);
        vt::InputFeed::ReleaseAll();
        for (const char* control : {"GasBtn", "SteeringWheel", "PauseBtn", "MycameraBtn"})
            EXPECT_FLOAT_EQ(alpha(control), c.expected) << control;
        EXPECT_TRUE(find("/Canvas/GamePlayPanel/SpeedBox")->activeInHierarchy());
    }
}

// The description covers the scene behind it a tenth of a second after it opens; a player who
// confirms sooner must not drive with the scene covered.
TEST_F(LevelPlayTest, ConfirmingTheDescriptionAtOnceLeavesTheFarClipOfTheQualityLevel) {
    makeObject("Quality")->AddComponent<QualitySettingScript>()->QualityLevel = 1;
    loadLevel(1, 3);
    press(kOk);
    runFor(0.5);
    EXPECT_FLOAT_EQ(gm().hud().activeCamera()->farClipPlane, 300);
}

// The screen fade turns opaque when shown and clears in real time, paused or not; the reward
// panel's fade lasts a second.
TEST_F(LevelPlayTest, TheScreenFadeClearsInRealTimeAndHidesItself) {
    loadLevel(1, 3);
    vt::GameObject* panel = find(kCanvas + "fadePanel");
    auto* fade = panel->GetComponent<ScreenFade>();
    ASSERT_TRUE(fade) << "the scene's fade panel fades";
    EXPECT_FLOAT_EQ(fade->time, 0.6f);
    auto* image = panel->GetComponent<vt::Image>();
    press(kOk);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 1);
    vt::Time::setTimeScale(0.000001f);
    runFor(0.3);
    EXPECT_NEAR(image->color.a, 0.5f, 0.07);
    runFor(0.4);
    EXPECT_FALSE(panel->activeSelf());
    vt::Time::setTimeScale(1);

    gm().CallRewardCoroutine();
    runFor(3.05);
    ASSERT_TRUE(panel->activeSelf()) << "the reward panel hands over to the fade";
    EXPECT_FLOAT_EQ(fade->time, 1);
    runFor(0.5);
    EXPECT_NEAR(image->color.a, 0.5f, 0.07);
    runFor(0.6);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LevelPlayTest, PausingCityLevel4LogsItsEventAndFreezesTheGame) {
    loadLevel(1, 4);
    startDriving();
    press(kHud + "PauseBtn");
    EXPECT_TRUE(shown(kCanvas + "PausePanel"));
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.000001f);
    EXPECT_THAT(services().analytics().eventNames(), ::testing::Contains("Mode_1Levelno_4Pause"));
    press(kCanvas + "PausePanel/Card/ResumeBtn");
    EXPECT_FALSE(shown(kCanvas + "PausePanel"));
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1.0f);
}

TEST_F(LevelPlayTest, CityLevel18ShowsOneSecondForTheWholeLevel) {
    loadLevel(1, 18);
    startDriving();
    runFor(30);
    EXPECT_EQ(textOf(kTime), "00:01");
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/checkpointBg"));
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/CheckpointsCounterObj"));
    EXPECT_FALSE(shown(kCanvas + "TapToWatch"));
}

// City level 20: 75 s that count only once a stop arms the bomb; at 00:00 the revive is offered,
// and a granted revive shows a minute.
TEST_F(LevelPlayTest, CityLevel20CountsFromTheBombToZeroAndARevivesShowsOneMinute) {
    loadLevel(1, 20);
    startDriving();
    runFor(5);
    EXPECT_EQ(textOf(kTime), "01:15");
    GameManager::Instance().TimeBomb = true;
    runFor(1);
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/TimerText"));
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/timebombnotification"));
    runFor(75);
    EXPECT_EQ(textOf(kTime), "00:00");
    EXPECT_TRUE(shown(kCanvas + "TapToWatch"));
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/timebombnotification"));
    GameManager::Instance().ExtraTime = true;
    step(1, 0.02); // one physics step grants the minute, the next one shows it
    step(1, 0.02);
    EXPECT_EQ(textOf(kTime), "01:00");
}

TEST_F(LevelPlayTest, TheDrivingControlsWorkThroughTheDisplay) {
    loadLevel(1, 5);
    startDriving();

    // The scheme button cycles 1 -> 2 -> 0 and writes the record each time.
    press(kHud + "ControlChange");
    EXPECT_EQ(SaveData::Instance->ControlSelected, 2);
    EXPECT_EQ(SavedRecord()["ControlSelected"], 2);
    EXPECT_TRUE(shown(kHud + "ControlChange/G2"));
    press(kHud + "ControlChange");
    EXPECT_EQ(SavedRecord()["ControlSelected"], 0);
    EXPECT_TRUE(shown(kCanvas + "PausePanel/Card/ControlMarkers/P0/Marker"));

    // Cruise at 15 km/h only warns; at 115 it holds, and the paddle stops at 120.
    bus().setSpeed(15);
    press(kHud + "CruseControlBtn");
    EXPECT_TRUE(shown(kHud + "CruiseTxt"));
    EXPECT_FALSE(gm().controls().cruise().isOn());
    runFor(1.6);
    EXPECT_FALSE(shown(kHud + "CruiseTxt"));
    bus().setSpeed(115);
    press(kHud + "CruseControlBtn");
    EXPECT_TRUE(gm().controls().cruise().isOn());
    EXPECT_TRUE(shown(kHud + "PaddleShiftObj"));
    press(kHud + "PaddleShiftObj/PaddleUp");
    EXPECT_EQ(textOf(kHud + "PaddleShiftObj/currentBusSpeed"), "120");
    press(kHud + "CruseControlBtn");
    EXPECT_FALSE(gm().controls().cruise().isOn());
    bus().setSpeed(0); // a coasting bus would reach the first stop, which hides the controls

    // In the driver's seat, holding the seat button raises the seat step by step up to its limit.
    press(kHud + "MycameraBtn");
    runFor(1);
    Camera_Manager& rig = *gm().setup().cameraRig();
    vt::GameObject* seat = rig.DriverSeat.get();
    const float start = seat->transform().localPosition().y;
    ASSERT_TRUE(vt::UI::PressDown(kHud + "SeatPanel/SeatUp"));
    runFor(1.1);
    EXPECT_NEAR(seat->transform().localPosition().y, start + 2 * rig.difference, 0.005);
    runFor(5);
    EXPECT_GT(seat->transform().localPosition().y, rig.ymax);
    EXPECT_LT(seat->transform().localPosition().y, rig.ymax + rig.difference + 0.001f);
    ASSERT_TRUE(vt::UI::Release(kHud + "SeatPanel/SeatUp"));
    EXPECT_NEAR(vt::Preferences::GetFloat("yaxis0"), seat->transform().localPosition().y, 1e-4);
    EXPECT_EQ(errors(), "");
}

// The race intro counts down, releases the opponent, and the opponent follows its path on the
// motorway towards the finish.
TEST_F(LevelPlayTest, TheRaceOpponentSetsOffAfterTheCountdownAndFollowsItsPath) {
    loadLevel(3, 1);
    vt::GameObject* opponent = find("/OpponentBus2");
    ASSERT_NE(opponent, nullptr);
    const glm::vec3 start = opponent->transform().position();
    runFor(5);
    EXPECT_LT(glm::distance(opponent->transform().position(), start), 1.0f) << "held until the go signal";
    runFor(25);
    const glm::vec3 finish = Level::instance->finistPosition->transform().position();
    EXPECT_GT(glm::distance(opponent->transform().position(), start), 100.0f);
    EXPECT_LT(glm::distance(opponent->transform().position(), finish), glm::distance(start, finish));
    EXPECT_EQ(errors(), "");
}

} // namespace
} // namespace vantorra::test

namespace vantorra::test {
namespace {

// A save file the game cannot read is left alone, and the display says that progress is not saved.
TEST_F(LevelPlayTest, AnUnreadableSaveFileIsNamedOnTheDisplay) {
    std::filesystem::create_directories(EG_SaveLoad::GetSavePath());
    GameManager::Instance().Initialized = false;
    loadLevel(1, 2);
    step();
    ASSERT_TRUE(shown(kCanvas + "SaveNotice"));
    EXPECT_EQ(textOf(kCanvas + "SaveNotice/Text"), EG_SaveLoad::Health().notice);
    EXPECT_TRUE(std::filesystem::is_directory(EG_SaveLoad::GetSavePath())) << "left as it was";
}

} // namespace
} // namespace vantorra::test
