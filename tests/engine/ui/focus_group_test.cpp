/*
 * Drives menus by keyboard and controller and checks which control has the focus, which buttons
 * get pressed and which input still reaches the game. The fixture expands a compact scene text,
 * loads it and runs a frame; tests then feed input, step, and read the focus and the receiver's
 * click list. That list grows over a whole test, so later expectations include earlier clicks.
 * Several groups exist at once, and their drawing order decides which one takes the keys.
 */
#include "tests/support/engine_fixture.h"

#include "engine/input/gamepad_names.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/platform/input_actions.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// Target of the onClick entries in the scene. It stores the name of the pressed control, so the
// list shows both which buttons fired and in what order.
class FocusReceiver : public Component {
    VT_COMPONENT(FocusReceiver)
public:
    void Clicked() { clicks.push_back(UI::PressedControlName()); }
    std::vector<std::string> clicks;
};
VT_REGISTER_COMPONENT(FocusReceiver,
                      [](Operations<FocusReceiver>& ops) { ops("Clicked", &FocusReceiver::Clicked); })

// A menu over a back panel on one canvas, and a dialog on a canvas that sorts below both:
//            Music (slider)
//   Left   Middle  [Locked]  Far
//            Resume
//            Close
const char* kScene = R"({"buildIndex": 21, "name": "Focus", "objects": [
  {"name": "Game", "components": [{"type": "FocusReceiver"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1280, 720]}],
   "children": [
    {"name": "Back", "components": [{"type": "RectTransform"},
       {"type": "FocusGroup", "firstSelected": "/Canvas/Back/BackOK"}],
     "children": [BUTTON_BackOK_0_-300]},
    {"name": "Menu", "components": [{"type": "RectTransform"},
       {"type": "FocusGroup", "firstSelected": "/Canvas/Menu/Resume", "cancelButton": "/Canvas/Menu/Close"}],
     "children": [
      {"name": "Music", "components": [{"type": "RectTransform", "anchoredPosition": [0, 150], "sizeDelta": [400, 40]},
         {"type": "Image"}, {"type": "Slider", "value": 0.5}]},
      BUTTON_Left_-300_0, BUTTON_Middle_0_0, BUTTON_Locked_250_0, BUTTON_Far_500_0,
      BUTTON_Resume_0_-150, BUTTON_Close_0_-250]}]},
  {"name": "Under", "components": [{"type": "RectTransform"},
     {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": -1}],
   "children": [
    {"name": "Dialog", "components": [{"type": "RectTransform"},
       {"type": "FocusGroup", "firstSelected": "/Under/Dialog/DialogOK"}],
     "children": [BUTTON_DialogOK_0_300]}]}
]})";

std::string SceneText() {
    // Works on a copy and swaps one token for its JSON per pass, searching from the start again
    // each time. The loop ends because the inserted text never contains the token prefix itself.
    std::string s = kScene;
    // BUTTON_name_x_y: a 160 x 60 button that reports its clicks.
    for (std::size_t at; (at = s.find("BUTTON_")) != std::string::npos;) {
        // A token runs up to the next comma, bracket or line end, so these characters cannot be
        // part of a name or number.
        std::size_t end = s.find_first_of(",]\n", at);
        std::string spec = s.substr(at + 7, end - at - 7);
        // For BUTTON_Left_-300_0 the spec is "Left_-300_0"; the underscores at 4 and 9 split it
        // into Left, -300 and 0. A name with an underscore of its own would be split in the wrong
        // place.
        std::size_t a = spec.find('_'), b = spec.find('_', a + 1);
        const std::string name = spec.substr(0, a), x = spec.substr(a + 1, b - a - 1), y = spec.substr(b + 1);
        const std::string locked = name == "Locked" ? R"(, "interactable": false)" : "";
        s.replace(at, end - at,
                  R"({"name": ")" + name +
                      R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" + x + ", " + y +
                      R"(], "sizeDelta": [160, 60]}, {"type": "Image"}, {"type": "Button")" + locked +
                      R"(, "onClick": [{"target": "/Game", "operation": "Clicked"}]}]})");
    }
    return s;
}

class FocusGroupTest : public EngineTest {
protected:
    FocusGroupTest() : EngineTest(VT_DEFAULT_CONTENT_DIR) {
        // These are EXPECT checks because the fatal ASSERT macros return from the function, which
        // a constructor does not allow.
        EXPECT_TRUE(engine().scenes().loadDocument(Json::parse(SceneText()), "focus.json"));
        // A wrong path or type in the scene is reported to the log, so a clean log is required
        // before a test relies on the scene.
        EXPECT_EQ(log().count(LogLevel::Error), 0);
        receiver = world().findByPath("Game")->GetComponent<FocusReceiver>();
        step();
    }
    GameObject* at(const char* path) { return world().findByPath(path); }
    std::string focused() {
        // With no focus the result is an empty string, so a test can compare names without
        // checking for null.
        GameObject* f = FocusGroup::Focused();
        return f ? f->name() : "";
    }
    // A press shorter than a frame.
    void tap(KeyCode key) {
        // Both edges arrive before the frame runs, so the press must be noticed although the key
        // is already up again.
        InputFeed::Key(key, true);
        InputFeed::Key(key, false);
        step();
    }
    void padTap(const char* button) {
        // Controller buttons are fed as axes: 1 is down and 0 is up, again both within one frame.
        InputFeed::SetAxis(gamepad::AxisName(button), 1);
        InputFeed::SetAxis(gamepad::AxisName(button), 0);
        step();
    }
    FocusReceiver* receiver = nullptr;
};

TEST_F(FocusGroupTest, ArrowsMoveToTheNearestControlThatWayAndSkipLockedOnes) {
    struct Case {
        const char* from;
        KeyCode key;
        const char* to;
    };
    // Middle to Far jumps over Locked, which lies between them at x = 250 but is not interactable.
    // Left and Close show that the focus stays put when nothing lies that way; BackOK is below
    // Close, but it belongs to another group.
    const Case cases[] = {
        {"Resume", KeyCode::UpArrow, "Middle"},  {"Middle", KeyCode::RightArrow, "Far"},
        {"Middle", KeyCode::LeftArrow, "Left"},  {"Left", KeyCode::LeftArrow, "Left"},
        {"Left", KeyCode::UpArrow, "Music"},     {"Far", KeyCode::DownArrow, "Resume"},
        {"Resume", KeyCode::DownArrow, "Close"}, {"Close", KeyCode::DownArrow, "Close"},
    };
    EXPECT_EQ(focused(), "Resume") << "the group starts on its first selected control";
    for (const Case& c : cases) {
        // Each case sets its own starting control, so the rows do not depend on one another.
        FocusGroup::SetFocus(at((std::string("Canvas/Menu/") + c.from).c_str()));
        tap(c.key);
        EXPECT_EQ(focused(), c.to) << c.from << " " << KeyCodeName(c.key);
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << "the game does not see the arrow";
    }
    // Close still has the focus from the last row above, and a refused request must leave it
    // there.
    FocusGroup::SetFocus(at("Canvas/Menu/Locked"));
    EXPECT_EQ(focused(), "Close") << "a locked control takes no focus";
    EXPECT_TRUE(receiver->clicks.empty());
}

TEST_F(FocusGroupTest, EnterPressesTheFocusedControlOnceAndEscapeTheCancelButton) {
    InputFeed::Key(KeyCode::Return, true);
    // Five frames with the key held would give five clicks if the press were read from the key's
    // state instead of its change.
    step(5);
    InputFeed::Key(KeyCode::Return, false);
    step();
    EXPECT_THAT(receiver->clicks, ::testing::ElementsAre("Resume")) << "held Enter presses once";
    // The release is kept from the game too, not just the press.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));

    // The focus is still on Resume here; Escape goes to the group's cancelButton, Close, whatever
    // control is focused.
    tap(KeyCode::Escape);
    EXPECT_THAT(receiver->clicks, ::testing::ElementsAre("Resume", "Close"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(InputActions::Pressed("Pause")) << "the cancel key does not also pause the game";

    FocusGroup::SetFocus(at("Canvas/Menu/Music"));
    // Two steps up and one down leave one step of 0.1 above the starting 0.5.
    tap(KeyCode::RightArrow);
    tap(KeyCode::RightArrow);
    tap(KeyCode::LeftArrow);
    EXPECT_NEAR(at("Canvas/Menu/Music")->GetComponent<Slider>()->value(), 0.6f, 1e-5f);
    tap(KeyCode::Return);
    EXPECT_EQ(focused(), "Music") << "sideways keys work the slider; Enter leaves it be";
    EXPECT_EQ(receiver->clicks.size(), 2u);
}

TEST_F(FocusGroupTest, TheControllerMovesPressesAndCancels) {
    InputFeed::SetAxis(gamepad::kConnected, 1);
    padTap("DPadUp");
    EXPECT_EQ(focused(), "Middle");
    // A stick pushed most of the way left moves the focus as the left arrow does, from Middle to
    // Left.
    InputFeed::SetAxis(gamepad::AxisName("LeftX"), -0.9f);
    step(2);
    EXPECT_EQ(focused(), "Left") << "one move per push of the stick";
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0) << "the stick does not steer meanwhile";
    // The stick returns to rest before the buttons are tried. A then presses the focused Left, and
    // B the cancel button Close.
    InputFeed::SetAxis(gamepad::AxisName("LeftX"), 0);
    step();
    padTap("A");
    padTap("B");
    EXPECT_THAT(receiver->clicks, ::testing::ElementsAre("Left", "Close"));
    EXPECT_FALSE(InputActions::Pressed("HandBrake"));
}

TEST_F(FocusGroupTest, TheTopmostGroupOwnsTheKeysAndWithoutOneTheyAreTheGames) {
    tap(KeyCode::Return);
    EXPECT_THAT(receiver->clicks, ::testing::ElementsAre("Resume"))
        << "the menu is drawn over the back panel";
    // Menu comes after Back among the canvas's children and so lies on top of it. Hiding the upper
    // group hands the focus to the next one down, first on the same canvas and then on Under,
    // whose sortingOrder is -1.
    at("Canvas/Menu")->SetActive(false);
    step();
    EXPECT_EQ(focused(), "BackOK") << "the focus moves to the group below";
    tap(KeyCode::Return);
    at("Canvas/Back")->SetActive(false);
    step();
    EXPECT_EQ(focused(), "DialogOK") << "a canvas that sorts lower is below";
    at("Under")->SetActive(false);
    step();
    EXPECT_EQ(FocusGroup::Active(), nullptr);

    // The same keys that worked the menus are now fed with no group active. They must reach the
    // game, and the click list must not grow.
    InputFeed::Key(KeyCode::LeftArrow, true);
    InputFeed::Key(KeyCode::Return, true);
    InputFeed::Key(KeyCode::Escape, true);
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(InputActions::Pressed("Pause"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1) << "arrows steer again";
    EXPECT_THAT(receiver->clicks, ::testing::ElementsAre("Resume", "BackOK"));
}

TEST_F(FocusGroupTest, TheRingShowsForKeysAndHidesAfterAClick) {
    EXPECT_EQ(FocusGroup::RingTarget(), nullptr) << "the last device was the pointer";
    // The number of draw entries without the ring is the baseline; it has to come back exactly
    // once the ring is hidden.
    const std::size_t plain = UI::DrawList().size();
    tap(KeyCode::DownArrow);
    // Fatal on failure, since the next line dereferences the target.
    ASSERT_NE(FocusGroup::RingTarget(), nullptr);
    EXPECT_EQ(&FocusGroup::RingTarget()->gameObject(), at("Canvas/Menu/Close"));
    EXPECT_GT(UI::DrawList().size(), plain) << "the ring is drawn";
    // The point is in the screen's corner, away from the controls, so it changes the last used
    // device without pressing a button.
    InputFeed::TapAt({5, 5});
    step();
    EXPECT_EQ(FocusGroup::RingTarget(), nullptr);
    EXPECT_EQ(UI::DrawList().size(), plain);
}

TEST_F(FocusGroupTest, ContentNamingAControlOutsideTheGroupOrNoControlIsReported) {
    // Each reference breaks a different rule: firstSelected names a real button outside Panel, and
    // cancelButton names a child of Panel that has just an Image. The expected messages give the
    // paths without their leading slash.
    const char* bad = R"({"buildIndex": 22, "name": "Bad", "objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"},
           {"type": "FocusGroup", "firstSelected": "/Canvas/Elsewhere", "cancelButton": "/Canvas/Panel/Label"}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Elsewhere", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})";
    engine().scenes().loadDocument(Json::parse(bad), "bad.json");
    EXPECT_TRUE(log().contains(LogLevel::Error, "'Canvas/Elsewhere' is not inside 'Canvas/Panel'"));
    EXPECT_TRUE(log().contains(LogLevel::Error, "'Canvas/Panel/Label' is not a control"));
}

} // namespace
} // namespace vt::test
