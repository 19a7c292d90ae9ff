/*
 * Checks that buttons, sliders, scrollbars and input fields respond to presses by path and to
 * simulated pointer, touch and key input. The fixture loads a HUD whose controls are bound by name
 * to a ClickReceiver, which copies what each call reports into lists. Tests act through UI
 * functions or through InputFeed followed by frames, and then compare those lists and the
 * controls' own values. Fed input takes effect when a frame is stepped, while the results of the
 * UI functions are checked at once.
 */
#include "tests/support/engine_fixture.h"

#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// Receives button calls and notes what the call could see.
class ClickReceiver : public Component {
    VT_COMPONENT(ClickReceiver)
public:
    // The details are copied during the call because the current call's data, such as its sender,
    // does not outlast it. A press of EngineButton is stored as "EngineButton:start".
    void Clicked() { calls.push_back(UI::PressedControlName() + ":" + UI::CurrentCall().argument); }
    // The slider and the scrollbar are both bound to this, so their values share one list.
    void Changed() { values.push_back(UI::CurrentCall().value); }
    void Edited() { texts.push_back(UI::CurrentCall().text); }
    std::vector<std::string> calls;
    std::vector<float> values;
    std::vector<std::string> texts;
};
// These strings are what the scene's "operation" entries refer to; a renamed operation has to be
// changed in the scene text as well.
VT_REGISTER_COMPONENT(ClickReceiver, [](Operations<ClickReceiver>& ops) {
    ops("Clicked", &ClickReceiver::Clicked);
    ops("Changed", &ClickReceiver::Changed);
    ops("Edited", &ClickReceiver::Edited);
})

// A HUD as a scene file: an engine button and a steering chooser bound by name, a group that
// locks its controls, a cover panel and a slider.
const char* kScene = R"({"buildIndex": 20, "name": "Hud", "objects": [
  {"name": "GameManager", "components": [{"type": "ClickReceiver"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"},
     {"type": "Canvas", "referenceResolution": [1280, 720]}],
   "children": [
    {"name": "HUD", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "EngineButton", "components": [
         {"type": "RectTransform", "anchoredPosition": [-400, 0], "sizeDelta": [120, 60]},
         {"type": "Image", "sprite": "engine"},
         {"type": "Button", "onClick": [{"target": "/GameManager", "operation": "Clicked", "argument": "start"}]}]},
      {"name": "Steer", "components": [
         {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [120, 60]},
         {"type": "Image"},
         {"type": "Button", "onClick": [{"target": "/GameManager", "component": "ClickReceiver",
                                         "operation": "Clicked", "argument": "steer"}]}]},
      {"name": "Locked", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "interactable": false}],
       "children": [{"name": "Inner", "components": [{"type": "RectTransform"}, {"type": "Image"},
         {"type": "Button", "onClick": [{"target": "/GameManager", "operation": "Clicked"}]}]}]},
      {"name": "Volume", "components": [
         {"type": "RectTransform", "anchoredPosition": [300, -200], "sizeDelta": [400, 40]},
         {"type": "Image"},
         {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4,
          "onValueChanged": [{"target": "/GameManager", "operation": "Changed"}]}]},
      {"name": "Bar", "components": [
         {"type": "RectTransform", "anchoredPosition": [-300, -250], "sizeDelta": [400, 30]},
         {"type": "Image"},
         {"type": "Scrollbar", "size": 0.2, "onValueChanged": [{"target": "/GameManager", "operation": "Changed"}]}]},
      {"name": "Name", "components": [
         {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [300, 40]}, {"type": "Image"},
         {"type": "InputField", "characterLimit": 5,
          "onEndEdit": [{"target": "/GameManager", "operation": "Edited"}]}]}
     ]},
    {"name": "Cover", "active": false, "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [0, 0, 0, 0.5]}]}
  ]}]})";

class UIPressTest : public EngineTest {
protected:
    UIPressTest() {
        EXPECT_TRUE(engine().scenes().loadDocument(Json::parse(kScene), "hud.json"));
        // Bindings that cannot be resolved would otherwise surface much later, as presses that do
        // nothing.
        EXPECT_EQ(log().count(LogLevel::Error), 0);
        receiver = World::Current()->findByPath("GameManager")->GetComponent<ClickReceiver>();
        // Tests take screen rectangles straight away without asking for a layout, so this first
        // frame has to place the HUD.
        step();
    }
    GameObject* at(const char* path) { return World::Current()->findByPath(path); }
    // Gives a point in screen pixels, ready for InputFeed. The path must lead to an object with a
    // RectTransform, as neither lookup is checked for null.
    glm::vec2 centre(const char* path) {
        return at(path)->GetComponent<RectTransform>()->screenRect().center();
    }
    ClickReceiver* receiver = nullptr;
};

TEST_F(UIPressTest, PressByPathCallsTheBoundOperationWithTheControlsNameAndArgument) {
    EXPECT_TRUE(UI::Press("Canvas/HUD/EngineButton"));
    // A leading slash makes no difference to the lookup.
    EXPECT_TRUE(UI::Press("/Canvas/HUD/Steer"));
    EXPECT_THAT(receiver->calls, ::testing::ElementsAre("EngineButton:start", "Steer:steer"));
    // The name of the last pressed control is kept after the call, unlike the sender checked next.
    EXPECT_EQ(UI::PressedControlName(), "Steer");
    EXPECT_EQ(UI::CurrentCall().sender, nullptr); // only while a call runs

    int functionCalls = 0;
    // A function can be added in code to an event that the scene has already bound.
    at("Canvas/HUD/Steer")->GetComponent<Button>()->onClick.AddPersistentListener([&] { ++functionCalls; });
    UI::Press("Canvas/HUD/Steer");
    EXPECT_EQ(functionCalls, 1);
}

TEST_F(UIPressTest, HiddenDisabledAndLockedControlsTakeNoPress) {
    using S = PressResult::Status;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* path;
        S status;
    };
    // Each row puts one obstacle in the way and names the status expected for it. Inner needs no
    // preparation because its parent's CanvasGroup is locked in the scene, and the last two rows
    // fail on the path alone.
    const Case cases[] = {
        {"object hidden", [&] { at("Canvas/HUD/EngineButton")->SetActive(false); }, "Canvas/HUD/EngineButton",
         S::Inactive},
        {"ancestor hidden", [&] { at("Canvas/HUD")->SetActive(false); }, "Canvas/HUD/Steer", S::Inactive},
        {"not interactable", [&] { at("Canvas/HUD/Steer")->GetComponent<Button>()->setInteractable(false); },
         "Canvas/HUD/Steer", S::NotInteractable},
        {"button disabled", [&] { at("Canvas/HUD/Steer")->GetComponent<Button>()->setEnabled(false); },
         "Canvas/HUD/Steer", S::Disabled},
        {"group locked", [] {}, "Canvas/HUD/Locked/Inner", S::NotInteractable},
        {"no such object", [] {}, "Canvas/HUD/Nothing", S::NotFound},
        {"not a control", [] {}, "Canvas/HUD", S::NotAControl},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.arrange();
        PressResult r = UI::Press(k.path);
        // A refused press converts to false; the status then tells why, and the message is printed
        // if the status is not the expected one.
        EXPECT_FALSE(r);
        EXPECT_EQ(r.status, k.status) << r.message;
        EXPECT_TRUE(receiver->calls.empty());
        // Everything a row may have changed is put back, whichever row ran. With the HUD still
        // hidden, the rows after it would report Inactive instead of their own reason.
        at("Canvas/HUD")->SetActive(true);
        at("Canvas/HUD/EngineButton")->SetActive(true);
        at("Canvas/HUD/Steer")->GetComponent<Button>()->setInteractable(true);
        at("Canvas/HUD/Steer")->GetComponent<Button>()->setEnabled(true);
    }
}

TEST_F(UIPressTest, PointerTapsHitTestTheLayoutAndACoverTakesThem) {
    InputFeed::TapAt(centre("Canvas/HUD/EngineButton"));
    step(2);
    EXPECT_THAT(receiver->calls, ::testing::ElementsAre("EngineButton:start"));

    // A tap beside the button, then one on the button while a panel covers the screen.
    InputFeed::TapAt(centre("Canvas/HUD/EngineButton") + glm::vec2(100, 0));
    step(2);
    // Cover is the canvas's last child and stretches over the whole of it, so it lies above the
    // HUD. It has an Image and no control, yet that is enough to take the tap.
    at("Canvas/Cover")->SetActive(true);
    InputFeed::TapAt(centre("Canvas/HUD/EngineButton"));
    step(2);
    EXPECT_EQ(receiver->calls.size(), 1u);
    // Tap reports the obstruction to the caller, where the fed pointer taps above simply have no
    // effect.
    PressResult covered = UI::Tap("Canvas/HUD/EngineButton");
    EXPECT_EQ(covered.status, PressResult::Status::Covered) << covered.message;
    EXPECT_TRUE(Input::IsPointerOverUI());
}

TEST_F(UIPressTest, SliderTakesWholeClampedValuesFromCodeAndFromADraggedFinger) {
    auto* slider = at("Canvas/HUD/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // Whole numbers turn 6.6 into 7, and 42 stops at the maximum of 10. The receiver holds just
    // these two values, so loading the scene with 4 sent no call.
    EXPECT_TRUE(UI::SetValue("Canvas/HUD/Volume", 6.6f));
    EXPECT_TRUE(UI::SetValue("Canvas/HUD/Volume", 42));
    EXPECT_THAT(receiver->values, ::testing::ElementsAre(7, 10));

    const Rect track = at("Canvas/HUD/Volume")->GetComponent<RectTransform>()->screenRect();
    // The finger lands 10 pixels into a 400-pixel track, near the minimum, so the result has to
    // come from the drag that follows.
    InputFeed::TouchEvent(0, TouchPhase::Began, {track.x + 10, track.center().y});
    step();
    // Three tenths of the track on a range of 0 to 10 is 3.
    InputFeed::TouchEvent(0, TouchPhase::Moved, {track.x + track.width * 0.3f, track.center().y});
    step();
    InputFeed::TouchEvent(0, TouchPhase::Ended, {track.x + track.width * 0.3f, track.center().y});
    step();
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(UIPressTest, ScrollbarStaysWithinZeroAndOneAndADragMovesItFromWhereItStood) {
    auto* bar = at("Canvas/HUD/Bar")->GetComponent<Scrollbar>();
    EXPECT_TRUE(UI::SetValue("Canvas/HUD/Bar", 1.7f));
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // Sets up the drag without a call, so the list still holds just the 1 from the clamped value.
    bar->SetValueWithoutNotify(0.25f);
    EXPECT_THAT(receiver->values, ::testing::ElementsAre(1));

    // Half the track's free length (the handle takes a fifth) moves it by a half.
    const Rect track = at("Canvas/HUD/Bar")->GetComponent<RectTransform>()->screenRect();
    // The track is 400 pixels and its handle 80, which leaves 320 to travel; a drag of 160 adds
    // 0.5 to the starting 0.25. The touch begins at 200, beyond the handle's span of 80 to 160, so
    // a jump to the finger would upset the expected 0.75.
    const glm::vec2 from = track.center(), to = from + glm::vec2(track.width * 0.8f * 0.5f, 0);
    InputFeed::TouchEvent(0, TouchPhase::Began, from);
    step();
    InputFeed::TouchEvent(0, TouchPhase::Moved, to);
    step();
    InputFeed::TouchEvent(0, TouchPhase::Ended, to);
    step();
    EXPECT_NEAR(bar->value(), 0.75f, 1e-3f);
    // The last value sent must agree with the bar's own.
    EXPECT_NEAR(receiver->values.back(), 0.75f, 1e-3f);
}

TEST_F(UIPressTest, InputFieldTakesTypedTextUpToItsLimit) {
    // The field's limit is five characters, so the rest of the name is dropped. The receiver is
    // bound to onEndEdit, which means Type also finishes the edit.
    EXPECT_TRUE(UI::Type("Canvas/HUD/Name", "Bartholomew"));
    EXPECT_THAT(receiver->texts, ::testing::ElementsAre("Barth"));

    auto* field = at("Canvas/HUD/Name")->GetComponent<InputField>();
    // Cleared first, because the old text already fills the field to its limit.
    field->setText("");
    InputFeed::TapAt(centre("Canvas/HUD/Name"));
    step(2);
    // Fatal on failure, since typing without the focus would tell nothing about the field.
    ASSERT_TRUE(field->isFocused());
    InputFeed::TextTyped("Ann");
    step();
    // Removes the last letter, leaving "An".
    InputFeed::Key(KeyCode::Backspace, true);
    InputFeed::Key(KeyCode::Backspace, false);
    step();
    // Return ends the edit: the field gives up the focus and the receiver gets the final text.
    InputFeed::Key(KeyCode::Return, true);
    step();
    EXPECT_EQ(field->text(), "An");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(receiver->texts.back(), "An");
}

} // namespace
} // namespace vt::test
