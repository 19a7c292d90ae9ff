/*
 * Checks how keys and gamepad controls turn into named actions and the axes and tilt built on
 * them. The first tests parse bindings and whole tables as data, without an engine.
 * InputActionsTest then runs the game's own table: input goes in through InputFeed, a step makes
 * it count, and the results are read through InputActions, Input or an on-screen button. Because
 * pressed and released last for one step, the place of each step() call decides what a test sees.
 */
#include "engine/input/gamepad_names.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/io/preferences.h"
#include "engine/platform/input_action_button.h"
#include "engine/platform/input_actions.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct BindingCase {
    const char* text;
    bool ok;
    const char* roundTrip; // null: as written
};

class BindingCases : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BindingCases, ParseAndWriteBack) {
    const BindingCase& c = GetParam();
    InputBinding b;
    std::string error;
    EXPECT_EQ(InputBinding::Parse(c.text, b, error), c.ok) << c.text << ": " << error;
    if (c.ok)
        EXPECT_EQ(b.ToString(), c.roundTrip ? c.roundTrip : c.text);
    else
        EXPECT_FALSE(error.empty());
}

// The refused ones show the grammar: a device prefix is needed, a stick axis needs a sign, a
// button must not have one, and the key, button or mouse number must be known.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BindingCases,
    ::testing::Values(BindingCase{"key:Space", true, nullptr}, BindingCase{"key:W", true, nullptr},
                      BindingCase{"pad:A", true, nullptr}, BindingCase{"pad:LeftX-", true, nullptr},
                      BindingCase{"pad:RightTrigger", true, nullptr}, BindingCase{"mouse:1", true, nullptr},
                      BindingCase{"key:Banana", false, nullptr}, BindingCase{"pad:LeftX", false, nullptr},
                      BindingCase{"pad:A+", false, nullptr}, BindingCase{"pad:Z", false, nullptr},
                      BindingCase{"mouse:7", false, nullptr}, BindingCase{"Space", false, nullptr}));

TEST(BindingTable, FaultsAreNamedAndSkippedAndTheRestSurvivesARoundTrip) {
    // Horn mixes a known and an unknown key: only the unknown one may be dropped, so one binding
    // is left below.
    Json json = Json::parse(R"({
        "deadZone": 2,
        "tiltAxis": "Sideways",
        "actions": { "Horn": ["key:H", "key:Nope"], "Left": ["key:A"], "Right": "key:D" },
        "axes": { "Steer": ["Left", "Missing"], "Bad": ["Left"] }
    })");
    std::vector<std::string> errors;
    InputBindingTable table = InputBindingTable::FromJson(json, errors);
    auto mentions = [&](const char* fragment) {
        for (const auto& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("'deadZone'"));
    EXPECT_TRUE(mentions("action 'Horn': unknown key 'Nope'"));
    EXPECT_TRUE(mentions("action 'Right': expected a list"));
    EXPECT_TRUE(mentions("axis 'Steer': no action named 'Missing'"));
    EXPECT_TRUE(mentions("axis 'Bad'"));
    EXPECT_TRUE(mentions("'tiltAxis': no axis named 'Sideways'"));
    ASSERT_TRUE(table.find("Horn"));
    EXPECT_EQ(table.find("Horn")->bindings.size(), 1u);
    EXPECT_FLOAT_EQ(table.deadZone, 0.2f) << "an out-of-range value keeps the default";

    std::vector<std::string> none;
    InputBindingTable again = InputBindingTable::FromJson(table.ToJson(), none);
    EXPECT_EQ(again.find("Horn")->bindings, table.find("Horn")->bindings);
    EXPECT_EQ(again.axes.size(), table.axes.size());
}

// The game's own binding table on a headless engine.
class InputActionsTest : public test::EngineTest {
protected:
    InputActionsTest() : EngineTest(VT_DEFAULT_CONTENT_DIR) {}
    // The step is part of the helper, so the edge of the key is there to read when it returns and
    // gone after one more step.
    void key(KeyCode k, bool down) {
        InputFeed::Key(k, down);
        step();
    }
    // Does not step, so a test can change several controls within one frame; the caller has to
    // step before reading.
    void pad(const char* control, float value) { InputFeed::SetAxis(gamepad::AxisName(control), value); }
};

TEST_F(InputActionsTest, KeysDriveActionsWithTheirEdgesAndTheSteeringAxes) {
    ASSERT_TRUE(InputActions::Table().find("Horn"));
    key(KeyCode::H, true);
    EXPECT_TRUE(InputActions::Held("Horn"));
    EXPECT_TRUE(InputActions::Pressed("Horn"));
    // The key is still down, so Held stays while Pressed, the edge, is gone.
    step();
    EXPECT_TRUE(InputActions::Held("Horn"));
    EXPECT_FALSE(InputActions::Pressed("Horn"));
    key(KeyCode::H, false);
    EXPECT_TRUE(InputActions::Released("Horn"));
    EXPECT_FALSE(InputActions::Held("Horn"));

    key(KeyCode::LeftArrow, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    // One arrow key drives both the axis and the tilt: 35 degrees to the left give x = -sin(35) =
    // -0.574.
    EXPECT_NEAR(Input::acceleration().x, -std::sin(glm::radians(35.0f)), 1e-5f) << "keys tilt the device";
    key(KeyCode::W, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    key(KeyCode::LeftArrow, false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, -1, 0)) << "the device levels out again";
}

TEST_F(InputActionsTest, AGamepadStickIsAnalogueBeyondItsDeadZone) {
    InputFeed::SetAxis(gamepad::kConnected, 1);
    pad("LeftX", 0.1f);
    step();
    EXPECT_FLOAT_EQ(InputActions::Value("SteerRight"), 0) << "inside the dead zone";
    pad("LeftX", 0.6f);
    step();
    // The range beyond the dead zone is stretched to start at 0: with a dead zone of 0.2, (0.6 -
    // 0.2) / (1 - 0.2) = 0.5.
    EXPECT_NEAR(InputActions::Value("SteerRight"), 0.5f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    pad("LeftX", -1);
    pad("RightTrigger", 1);
    pad("A", 1);
    step();
    EXPECT_FLOAT_EQ(InputActions::Value("SteerLeft"), 1);
    EXPECT_TRUE(InputActions::Held("Throttle"));
    EXPECT_TRUE(InputActions::Pressed("HandBrake"));
}

TEST_F(InputActionsTest, ScriptedAxesAndTiltAreLeftAlone) {
    InputFeed::SetAxis("Horizontal", 0.3f);
    InputFeed::SetAcceleration({0.5f, -0.8f, 0});
    step();
    // The arrow would otherwise pull the axis to 1 and tilt the device; values fed in directly
    // win.
    key(KeyCode::RightArrow, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.5f);
}

TEST_F(InputActionsTest, AnActionBoundOnlyToAnAbsentPadFallsBackToItsDefaultKeys) {
    // A copy, so the edits have no effect until SetTable; its second argument has the table stored
    // as well, which Reload relies on below.
    InputBindingTable table = InputActions::Table();
    table.find("Horn")->bindings = {};
    InputBinding padOnly;
    std::string error;
    ASSERT_TRUE(InputBinding::Parse("pad:B", padOnly, error));
    table.find("Horn")->bindings.push_back(padOnly);
    InputActions::SetTable(table, true);

    key(KeyCode::H, true);
    EXPECT_TRUE(InputActions::Held("Horn")) << "no pad: the default key H works";
    // Let go before the pad appears, so that the next key call is a fresh press under the new
    // conditions.
    key(KeyCode::H, false);
    InputFeed::SetAxis(gamepad::kConnected, 1);
    key(KeyCode::H, true);
    EXPECT_FALSE(InputActions::Held("Horn")) << "with a pad the remapped button is the only input";
    pad("B", 1);
    step();
    EXPECT_TRUE(InputActions::Held("Horn"));

    // The remapped table was stored and is what the next run reads.
    InputActions::Reload();
    EXPECT_EQ(InputActions::Table().find("Horn")->bindings.size(), 1u);
    EXPECT_EQ(InputActions::Table().find("Horn")->bindings[0].ToString(), "pad:B");
}

TEST_F(InputActionsTest, ABrokenStoredTableIsReportedAndTheDefaultIsUsed) {
    Preferences::SetString(InputBindingTable::kPreferenceKey, "{ not json");
    InputActions::Reload();
    EXPECT_TRUE(log().contains(LogLevel::Error, "the stored bindings are broken"));
    // Finding Pause shows that a working table took the place of the broken text.
    ASSERT_TRUE(InputActions::Table().find("Pause"));
}

TEST_F(InputActionsTest, AKeyClicksOrHoldsTheOnScreenControlItIsBoundTo) {
    GameObject* canvas = makeObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Makes a button with an InputActionButton beside it; hold chooses between a click per press
    // and staying pressed as long as the action is held.
    auto control = [&](const char* name, const char* action, bool hold) {
        GameObject* o = makeObject(name, canvas);
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        auto* k = o->AddComponent<InputActionButton>();
        k->action = action;
        k->hold = hold;
        return b;
    };
    Button* engineButton = control("Engine", "Engine", false);
    Button* brake = control("Brake", "Brake", true);
    int clicks = 0;
    engineButton->onClick.AddPersistentListener([&] { ++clicks; });

    key(KeyCode::E, true);
    // The key is down for four steps in all, and still there is just one click.
    step(3);
    EXPECT_EQ(clicks, 1) << "one press, one click";
    key(KeyCode::Space, true);
    key(KeyCode::S, true);
    EXPECT_TRUE(brake->isPressed());
    EXPECT_EQ(brake->state(), SelectionState::Pressed) << "the control shows that it is held";
    // Space is still down here, so S alone is what holds the brake.
    key(KeyCode::S, false);
    EXPECT_FALSE(brake->isPressed());
}

TEST_F(InputActionsTest, AnActionPressedAndReleasedWithinOneFrameIsPressedOnce) {
    InputFeed::SetAxis(gamepad::kConnected, 1);
    InputFeed::Key(KeyCode::Escape, true);
    InputFeed::Key(KeyCode::Escape, false);
    pad("Y", 1);
    // The pad's value is back at 0 before the step, so the press is seen only if it is remembered
    // in between.
    pad("Y", 0);
    step();
    EXPECT_TRUE(InputActions::Pressed("Pause"));
    EXPECT_TRUE(InputActions::Released("Pause"));
    EXPECT_FALSE(InputActions::Held("Pause"));
    EXPECT_TRUE(InputActions::Pressed("Engine")) << "a controller button";
    step();
    EXPECT_FALSE(InputActions::Pressed("Pause") || InputActions::Released("Pause"));
    EXPECT_FALSE(InputActions::Pressed("Engine"));
}

} // namespace
} // namespace vt
