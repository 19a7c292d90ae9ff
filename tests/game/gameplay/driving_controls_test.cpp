/*
 * Drives the gameplay scene through its buttons and controller calls and checks the steering
 * scheme, automatic drive, cruise control, seat adjustment and engine start. Most tests load a
 * level, confirm its description or start driving, act, then let simulated time run before reading
 * the bus, the display and the stored records. Waits matter because seat steps, warnings and the
 * engine start take time. One test uses CruiseControl alone, without a scene, to check its speed
 * limits and number format.
 */
#include "engine/io/json_fields.h"
#include "engine/io/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/vehicle/on_screen_pedal.h"
#include "game/camera/camera_manager.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/cruise_control.h"
#include "game/gameplay/media_adapters.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vantorra::test {
namespace {

const std::string kHud = "/Canvas/GamePlayPanel/UIGrp/";

// Reads the scheme from the save file and not from SaveData in memory, so a change that was never
// written out is noticed.
int SavedControlScheme() {
    std::ifstream file(EG_SaveLoad::GetSavePath());
    std::stringstream text;
    text << file.rdbuf();
    return vt::Json::parse(text.str())["ControlSelected"];
}

TEST_F(GameplayTest, CyclingTheControlSchemeWritesTheRecordAndSetsTheSteering) {
    struct Case {
        int from, to;
        bool tilt, wheel;
    };
    // The button cycles 0, 1, 2 and back to 0. Scheme 2 is tilt, 0 is the steering wheel, and 1
    // leaves both off.
    for (Case c : {Case{0, 1, false, false}, Case{1, 2, true, false}, Case{2, 0, false, true}}) {
        SCOPED_TRACE(c.from);
        SaveData::Instance->ControlSelected = c.from;
        loadLevel(1, 3);
        EXPECT_EQ(SavedControlScheme(), c.from) << "the level start applies and writes the stored scheme";
        press("/Canvas/LevelDescription/OKButton");
        press(kHud + "ControlChange");
        EXPECT_EQ(SaveData::Instance->ControlSelected, c.to);
        EXPECT_EQ(SavedControlScheme(), c.to);
        EXPECT_EQ(bus().tilt(), c.tilt);
        EXPECT_EQ(bus().steeringWheel(), c.wheel);
        // In each of the three panels exactly one marker may show, the one for the new scheme.
        for (int i = 0; i < 3; ++i) {
            std::string n = std::to_string(i);
            EXPECT_EQ(shown(kHud + "ControlMarkers/G" + n), i == c.to);
            EXPECT_EQ(shown("/Canvas/PausePanel/ControlMarkers/P" + n + "/Marker"), i == c.to);
            EXPECT_EQ(shown("/Canvas/LevelFailed/ControlMarkers/F" + n + "/Marker"), i == c.to);
        }
    }
}

TEST_F(GameplayTest, TheChooserSetsTheSteeringWithoutTouchingTheRecord) {
    SaveData::Instance->ControlSelected = 1;
    loadLevel(1, 3);
    vt::GameObject* chooser = find(kHud + "ControlChooser");
    gm().ButtonsControl("control");
    EXPECT_TRUE(media::GetAnimatorBool(chooser, "onOff"));
    gm().ButtonsControl("tilt");
    EXPECT_TRUE(bus().tilt());
    EXPECT_FALSE(bus().steeringWheel());
    EXPECT_FALSE(media::GetAnimatorBool(chooser, "onOff"));
    gm().ButtonsControl("steer");
    EXPECT_TRUE(bus().steeringWheel());
    EXPECT_FALSE(bus().tilt());
    // An unknown word selects no steering but leaves the chooser open, as "control" does.
    gm().ButtonsControl("nonsense");
    EXPECT_TRUE(media::GetAnimatorBool(chooser, "onOff"));
    EXPECT_EQ(SaveData::Instance->ControlSelected, 1);
}

TEST_F(GameplayTest, CityLevel12DrivesItselfUntilManualRestoresTopSpeedAndStops) {
    loadLevel(1, 12);
    EXPECT_TRUE(shown(kHud + "ManualDrive"));
    EXPECT_FALSE(find(kHud + "CruiseButton")->GetComponent<vt::Button>()->interactable());
    startDriving();
    press(kHud + "AutoButton");
    EXPECT_TRUE(GameManager::Instance().AutoMode);
    EXPECT_FLOAT_EQ(bus().topSpeed(), 70);
    // Eight seconds let the bus pick up speed by itself. The upper bound of 72 leaves a little
    // room for overshoot above the top speed of 70.
    runFor(8);
    EXPECT_TRUE(gm().GasBtn->pressed());
    EXPECT_GT(bus().speed(), 30);
    EXPECT_LE(bus().speed(), 72);
    gm().BrakeBtn->setPressed(true);
    runFor(0.1);
    EXPECT_FALSE(gm().GasBtn->pressed()) << "braking releases the automatic gas";
    gm().BrakeBtn->setPressed(false);

    press(kHud + "ManualButton");
    EXPECT_FALSE(GameManager::Instance().AutoMode);
    EXPECT_FLOAT_EQ(bus().topSpeed(), 120);
    // The bus was above 30 moments ago and no braking time is run here, so the press itself must
    // bring it to rest.
    EXPECT_NEAR(bus().speed(), 0, 0.01);
    EXPECT_FALSE(gm().GasBtn->pressed());
    EXPECT_TRUE(shown(kHud + "ManualDrive"));
    EXPECT_FALSE(shown(kHud + "AutoDrive"));
}

TEST_F(GameplayTest, CruiseAt15KmhOnlyWarnsWhenOffAndSwitchesOffWhenOn) {
    loadLevel(1, 3);
    startDriving();
    // At 15 the cruise control refuses to switch on and shows a text, which is gone again 1.6 s
    // later.
    bus().setSpeed(15);
    press(kHud + "CruiseButton");
    EXPECT_FALSE(gm().controls().cruise().isOn());
    EXPECT_TRUE(shown(kHud + "CruiseTxt"));
    EXPECT_FALSE(shown(kHud + "PaddleShift"));
    runFor(1.6);
    EXPECT_FALSE(shown(kHud + "CruiseTxt"));

    // Cruise replaces the bus's top speed with the held speed, so the old value is kept here to
    // check that switching off restores it.
    float topSpeed = bus().topSpeed();
    bus().setSpeed(50);
    press(kHud + "CruiseButton");
    ASSERT_TRUE(gm().controls().cruise().isOn());
    EXPECT_TRUE(GameManager::Instance().isCruise);
    EXPECT_TRUE(shown(kHud + "PaddleShift"));
    EXPECT_EQ(textOf(kHud + "CurrentBusSpeed"), "50");
    EXPECT_FLOAT_EQ(bus().topSpeed(), 50);
    EXPECT_FALSE(gm().GasBtn->GetComponent<vt::Selectable>()->interactable());
    runFor(3);
    EXPECT_TRUE(gm().GasBtn->pressed());
    EXPECT_NEAR(bus().speed(), 50, 2.5);

    // The same low speed that blocked switching on does not block switching off, and no warning
    // appears.
    bus().setSpeed(15);
    press(kHud + "CruiseButton");
    EXPECT_FALSE(gm().controls().cruise().isOn());
    EXPECT_FALSE(GameManager::Instance().isCruise);
    EXPECT_FALSE(shown(kHud + "PaddleShift"));
    EXPECT_FALSE(shown(kHud + "CruiseTxt"));
    EXPECT_FLOAT_EQ(bus().topSpeed(), topSpeed);
    EXPECT_TRUE(gm().GasBtn->GetComponent<vt::Selectable>()->interactable());
    EXPECT_FALSE(gm().GasBtn->pressed());
}

TEST(CruiseControlPaddles, ClampTheCruiseSpeedIntoZeroTo120) {
    struct Case {
        float onAt;
        std::vector<int> presses;
        float speed;
    };
    // 115 + 10 stops at 120, 25 - 30 stops at 0, and 60 + 10 - 20 gives 50. A start at 130 is
    // already out of range, and there the paddle changes nothing: the speed stays 130 and does not
    // drop to 120.
    for (const Case& c : {Case{115, {10}, 120}, Case{25, {-10, -10}, 5}, Case{25, {-10, -10, -10}, 0},
                          Case{120, {10}, 120}, Case{60, {10, -20}, 50}, Case{130, {-10}, 130}}) {
        SCOPED_TRACE(c.onAt);
        CruiseControl cruise;
        ASSERT_EQ(cruise.Toggle(c.onAt, 120, 2000), CruiseControl::Press::SwitchedOn);
        for (int step : c.presses)
            cruise.Paddle(step);
        EXPECT_FLOAT_EQ(cruise.currentCarSpeed(), c.speed);
    }
    // Speeds below ten are padded to two digits, and three digits are kept whole.
    EXPECT_EQ(CruiseControl::Format(5), "05");
    EXPECT_EQ(CruiseControl::Format(120), "120");
}

TEST_F(GameplayTest, PaddlesChangeTheHeldSpeedAndItsText) {
    loadLevel(1, 3);
    startDriving();
    // One paddle step from 115 would reach 125, so this also checks that the limit of 120 arrives
    // at the bus and in the text.
    bus().setSpeed(115);
    gm()._CruiseController();
    press(kHud + "PaddleShift/PaddleUp");
    EXPECT_FLOAT_EQ(gm().controls().cruise().currentCarSpeed(), 120);
    EXPECT_FLOAT_EQ(bus().topSpeed(), 120);
    EXPECT_EQ(textOf(kHud + "CurrentBusSpeed"), "120");
    gm()._TurnOffCruise();
    EXPECT_FALSE(gm().controls().cruise().isOn());
    const auto& lines = log().lines();
    // The whole line is compared, so a space before the number or a decimal part after it would
    // fail.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const vt::LogLine& line) {
        return line.text == "is cruise false120";
    })) << "the speed as the game writes it";
}

TEST_F(GameplayTest, HoldingSeatUpStepsUntilAboveTheLimitAndStoresEachTarget) {
    loadLevel(1, 3);
    runFor(0.15); // the rig sets the seat limits a tenth of a second after it starts
    press("/Canvas/LevelDescription/OKButton");
    Camera_Manager& rig = *gm().setup().cameraRig();
    // The steps below depend on this limit. It lies just above 1.28, so a step may still start
    // there and end at 1.30, beyond the limit, after which none follows.
    ASSERT_NEAR(rig.ymax, 1.282f, 1e-5);
    vt::GameObject* seat = rig.DriverSeat.get();
    const std::string button = kHud + "SeatUp";

    ASSERT_TRUE(vt::UI::PressDown(button));
    struct Sample {
        double after;
        float height;
    };
    // 1.20 -> 1.22 -> 1.24 -> 1.26 -> 1.28 -> 1.30: the last step starts at 1.28 <= ymax.
    float previous = 1.2f;
    // A step of 0.02 takes about half a second. The samples fall at 0.55 s, 1.05 s and so on, just
    // after a step ends, and the tolerance of 0.004 is far smaller than a step. The last wait of
    // 1.5 s would show further steps.
    for (Sample s : {Sample{0.55, 1.22f}, Sample{0.5, 1.24f}, Sample{0.5, 1.26f}, Sample{0.5, 1.28f},
                     Sample{0.5, 1.30f}, Sample{1.5, 1.30f}}) {
        runFor(s.after);
        EXPECT_NEAR(seat->transform().localPosition().y, s.height, 0.004) << s.height;
        EXPECT_GE(seat->transform().localPosition().y, previous - 1e-4);
        previous = seat->transform().localPosition().y;
    }
    // The number in the key is the bus index, and the value is the target of the last step.
    EXPECT_NEAR(vt::Preferences::GetFloat("yaxis0"), 1.30f, 1e-5);
    ASSERT_TRUE(vt::UI::Release(button));
    EXPECT_FALSE(gm().seats().adjusting());
    EXPECT_FLOAT_EQ(vt::Preferences::GetFloat("yaxis1"), 0) << "other buses keep their own seat";
}

TEST_F(GameplayTest, ReleasingTheSeatButtonEndsAfterTheCurrentStep) {
    loadLevel(1, 3);
    runFor(0.15);
    press("/Canvas/LevelDescription/OKButton");
    vt::GameObject* seat = gm().setup().cameraRig()->DriverSeat.get();
    ASSERT_TRUE(vt::UI::PressDown(kHud + "SeatUp"));
    // At 0.7 s the first step has reached 1.22 and the second is under way. Release lets that one
    // finish at 1.24, and the two seconds after it show that no third begins.
    runFor(0.7);
    ASSERT_TRUE(vt::UI::Release(kHud + "SeatUp"));
    runFor(2);
    EXPECT_NEAR(seat->transform().localPosition().y, 1.24f, 1e-4);
    EXPECT_NEAR(vt::Preferences::GetFloat("yaxis0"), 1.24f, 1e-5);
}

TEST_F(GameplayTest, SeatPitchAndResetsStoreTheirValues) {
    loadLevel(1, 3);
    step();
    gm().IsSeatAdjusting(true);
    gm().AdjustableSeats(7);
    // The button is let go during the first step, and the wait after it lets that step finish, so
    // the pitch changes by 0.8 degrees exactly once.
    runFor(0.2);
    gm().IsSeatAdjusting(false);
    runFor(0.5);
    // The stored number is a quaternion part, not an angle: it is the sine of half the turn, about
    // 0.00698 for 0.8 degrees.
    float stored = vt::Preferences::GetFloat("xrotation0");
    EXPECT_NEAR(stored, std::sin(glm::radians(0.4f)), 1e-5) << "one 0.8 degree step: x of the quaternion";
    EXPECT_NEAR(gm().seats().seat()->transform().localRotation().x, stored, 1e-5);

    gm().IsSeatAdjusting(true);
    gm().AdjustableSeats(8);
    // Codes 8 and 5 together bring back the seat's starting values: no pitch, y at 1.2 and z at
    // 0.5.
    gm().AdjustableSeats(5);
    runFor(0.6);
    EXPECT_FLOAT_EQ(vt::Preferences::GetFloat("xrotation0"), 0);
    EXPECT_NEAR(vt::Preferences::GetFloat("yaxis0"), 1.2f, 1e-5);
    EXPECT_NEAR(vt::Preferences::GetFloat("zaxis0"), 0.5f, 1e-5);
    gm().IsSeatAdjusting(false);
}

TEST_F(GameplayTest, WipersParkingAndBusButtons) {
    loadLevel(1, 3);
    startDriving();
    press(kHud + "ViperButton");
    EXPECT_TRUE(gm().controls().wipersOn());
    EXPECT_TRUE(media::GetAnimatorBool(find(kHud + "ViperButton"), "on"));
    EXPECT_TRUE(media::GetAnimatorBool(gm().setup().cameraRig()->viper.get(), "on"));
    EXPECT_FALSE(vt::UI::Press(kHud + "ViperButton")) << "the wiper button stays locked";

    // Parking locks these four controls, so Press reports false for each of them.
    gm().ParkedBus();
    for (const char* control : {"RespawnButton", "PauseButton", "CameraButton", "WatchVideo/Button"})
        EXPECT_FALSE(vt::UI::Press(kHud + control)) << control;
    EXPECT_FALSE(GameManager::Instance().ExtraInstructions);

    gm().SetGearValuetoReverse();
    EXPECT_EQ(vt::Preferences::GetInt("gearValue"), 1);
}

TEST_F(GameplayTest, TheEngineButtonStartsTheBusAndTheDrive) {
    loadLevel(1, 3);
    press("/Canvas/LevelDescription/OKButton");
    runFor(0.2);
    EXPECT_FALSE(shown(kHud + "PauseButton"));
    press(kHud + "EngineButton/Button");
    EXPECT_FALSE(vt::UI::Press(kHud + "EngineButton/Button")) << "pressed once";
    // After 0.2 s the engine is still starting and play has not begun. By 1.3 s it runs, and only
    // then do StartGamePlay and the pause button follow.
    runFor(0.2);
    EXPECT_TRUE(bus().engineStarting());
    EXPECT_FALSE(GameManager::Instance().StartGamePlay);
    runFor(1.1);
    EXPECT_TRUE(bus().engineRunning());
    EXPECT_TRUE(GameManager::Instance().StartGamePlay);
    EXPECT_TRUE(shown(kHud + "PauseButton"));
    ASSERT_TRUE(vt::UI::PressDown(kHud + "Gas"));
    runFor(2);
    EXPECT_GT(bus().speed(), 8);
    ASSERT_TRUE(vt::UI::Release(kHud + "Gas"));
    EXPECT_FALSE(gm().GasBtn->pressed());
}

} // namespace
} // namespace vantorra::test
