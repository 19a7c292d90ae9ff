/*
 * Feeds raw device events through InputFeed, runs a frame with step(), then reads the outcome
 * through Input. Feed, step and check must come in that order, because a check describes the frame
 * that the last step() ran. Held keys, live touches and set axes carry over from frame to frame,
 * while presses, releases, scroll and movement deltas last for one frame. The last test also
 * listens to a signal and compares what it reported with the state polled after each step.
 */
#include "tests/support/engine_fixture.h"

#include "engine/input/gamepad_names.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

class InputTest : public EngineTest {};

TEST_F(InputTest, KeysAndButtonsAreHeldUntilReleasedAndPressedForOneFrame) {
    InputFeed::Key(KeyCode::A, true);
    InputFeed::PointerMoved({100, 50});
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    // The delta equals the position itself, so the pointer is expected to start a test at (0, 0).
    EXPECT_EQ(Input::pointerDelta(), glm::vec2(100, 50));
    step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::pointerDelta(), glm::vec2(0, 0));
    // No axis has been set at this point; the -1 comes from the A key, which is still held.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    InputFeed::Key(KeyCode::A, false);
    step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));

    // A click pushed within one frame is down in that frame and up in the next.
    InputFeed::TapAt({10, 10});
    step();
    EXPECT_TRUE(Input::GetPointerButtonDown(0));
    // The release that came with the tap is held back, so code that looks once a frame sees the
    // button down before it sees it let go.
    EXPECT_FALSE(Input::GetPointerButtonUp(0));
    step();
    EXPECT_TRUE(Input::GetPointerButtonUp(0));
    EXPECT_FALSE(Input::GetPointerButton(0));

    InputFeed::Scrolled({0, 2});
    InputFeed::SetAxis("Horizontal", 0.4f);
    InputFeed::SetAcceleration({0.3f, -0.9f, 0});
    step();
    EXPECT_EQ(Input::scrollDelta(), glm::vec2(0, 2));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.3f);
    step();
    EXPECT_EQ(Input::scrollDelta(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f); // set axes stay until cleared
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesWithPerFrameDeltas) {
    InputFeed::TouchEvent(0, TouchPhase::Began, {100, 100});
    InputFeed::TouchEvent(1, TouchPhase::Began, {500, 100});
    step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    InputFeed::TouchEvent(0, TouchPhase::Moved, {110, 120});
    InputFeed::TouchEvent(0, TouchPhase::Moved, {130, 120});
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Both moves fall in one frame and count as one: from (100, 100) through (110, 120) to (130,
    // 120) gives (30, 20), not the (20, 0) of the last move alone.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 20));
    // Finger 1 sent nothing this frame but is still down, so it stays listed as stationary.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    InputFeed::TouchEvent(1, TouchPhase::Ended, {500, 100});
    step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    // An ended touch is listed for the one frame that reports its end and is gone after the next
    // step, which leaves finger 0 alone.
    step();
    EXPECT_EQ(Input::touchCount(), 1);

    // A finger that lifts in the frame it touched shows as began, then as ended.
    InputFeed::TouchEvent(3, TouchPhase::Began, {50, 50});
    InputFeed::TouchEvent(3, TouchPhase::Ended, {50, 50});
    step();
    // GetTouch takes a place in the list, not a finger id: finger 0 is still down at index 0, so
    // finger 3 is found at index 1.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ThePointerCanStandInForAFinger) {
    InputFeed::SetPointerEmulatesTouch(true);
    InputFeed::PointerMoved({200, 200});
    InputFeed::PointerButton(0, true);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    InputFeed::PointerMoved({240, 190});
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the press at (200, 200) to (240, 190), which gives (40, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(40, -10));
    InputFeed::PointerButton(0, false);
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A press shorter than a frame: down and up reach the engine between the same two frames.
TEST_F(InputTest, APressAndReleaseWithinOneFrameRegistersOnce) {
    InputFeed::Key(KeyCode::Escape, true);
    InputFeed::Key(KeyCode::Escape, false);
    InputFeed::PointerButton(1, true);
    InputFeed::PointerButton(1, false);
    InputFeed::SetAxis(gamepad::AxisName("B"), 1);
    InputFeed::SetAxis(gamepad::AxisName("B"), 0);
    // Unlike TapAt, which spreads its click over two frames, these separate events all land in
    // this one step. Down and up are therefore both true while the held state is already false.
    // Code that compared only the held state at the frame's start and end would miss the press.
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetPointerButtonDown(1));
    EXPECT_TRUE(Input::GetPointerButtonUp(1));
    // The gamepad button was fed as an axis going to 1 and back to 0, and it still gives both
    // edges.
    EXPECT_TRUE(Input::GetGamepadButtonDown("B"));
    EXPECT_TRUE(Input::GetGamepadButtonUp("B"));
    EXPECT_FALSE(Input::GetGamepadButton("B"));
    step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetPointerButtonDown(1) || Input::GetPointerButtonUp(1));
    EXPECT_FALSE(Input::GetGamepadButtonDown("B") || Input::GetGamepadButtonUp("B"));
}

TEST_F(InputTest, AConsumedKeyStaysHiddenUntilItIsLetGo) {
    InputFeed::Key(KeyCode::Return, true);
    step();
    Input::ConsumeKey(KeyCode::Return);
    // There is no step() between the consume and this check: ConsumeKey takes effect within the
    // same frame, so a later reader in that frame no longer sees the press.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "still held, still taken";
    InputFeed::Key(KeyCode::Return, false);
    step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return)) << "its release is taken too";
    InputFeed::Key(KeyCode::Return, true);
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return)) << "a new press is the game's again";
}

// The cases build on each other, since no input is undone between them: W is still down during the
// mouse move, and pad button A is still at 1 during the touch. Something merely held must not take
// the device back; only fresh input may. Reordering or removing a case changes what the later ones
// expect.
TEST_F(InputTest, TheLastDeviceFollowsWhatThePlayerTouchedAndSaysWhenItChanges) {
    std::vector<InputDevice> changes;
    Connection c = Input::lastDeviceChanged().connect([&](InputDevice d) { changes.push_back(d); });
    struct Case {
        const char* what;
        // Stored as a function so that the event is fed when the loop reaches the case, not while
        // the table is being built.
        std::function<void()> feed;
        InputDevice expected;
    };
    const Case cases[] = {
        {"a key", [] { InputFeed::Key(KeyCode::W, true); }, InputDevice::Keyboard},
        {"a still pointer",
         [] {
             // The pointer has not moved from its start at (0, 0), so reporting that position
             // again is not a movement.
             InputFeed::PointerMoved({0, 0});
         },
         InputDevice::Keyboard},
        {"a mouse move",
         [] {
             InputFeed::PointerMoved({50, 60});
         },
         InputDevice::Pointer},
        {"a pad button", [] { InputFeed::SetAxis(gamepad::AxisName("A"), 1); }, InputDevice::Gamepad},
        {"a key release", [] { InputFeed::Key(KeyCode::W, false); }, InputDevice::Gamepad},
        {"a touch",
         [] {
             InputFeed::TouchEvent(1, TouchPhase::Began, {5, 5});
         },
         InputDevice::Pointer},
        {"a stick in its dead zone", [] { InputFeed::SetAxis(gamepad::AxisName("LeftX"), 0.1f); },
         InputDevice::Pointer},
        {"a stick beyond it", [] { InputFeed::SetAxis(gamepad::AxisName("LeftX"), -0.7f); },
         InputDevice::Gamepad},
        {"a click", [] { InputFeed::PointerButton(1, true); }, InputDevice::Pointer},
    };
    for (const Case& k : cases) {
        k.feed();
        step();
        EXPECT_EQ(Input::lastDevice(), k.expected) << k.what;
    }
    // Nine cases give six changes, because the still pointer, the key release and the stick in its
    // dead zone leave the device as it was. The first entry shows that going to the keyboard from
    // the starting state counts as a change too.
    EXPECT_THAT(changes,
                ::testing::ElementsAre(InputDevice::Keyboard, InputDevice::Pointer, InputDevice::Gamepad,
                                       InputDevice::Pointer, InputDevice::Gamepad, InputDevice::Pointer));
    EXPECT_EQ(Input::lastDeviceChanges(), changes.size());
}

} // namespace
} // namespace vt::test
