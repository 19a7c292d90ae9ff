/*
 * Loads a scene full of calls to unknown operations, types, targets, actions and clips, and
 * compares the errors in the log with a complete list. A fault makes the load return false, but
 * the objects are still built and their sound calls still run. The second test goes through
 * Instantiate instead, to show that templates created after loading get the same check. Both count
 * errors exactly, so the log must hold nothing from engine start when a test begins.
 */
#include "tests/support/engine_fixture.h"
#include "tests/support/recorder.h"

#include "engine/content/resources.h"
#include "engine/ui/button.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace vt::test {
namespace {

// The names a scene's controls, directors and animations call operations by are checked when the
// scene loads (tests/data/broken_content/calls.json holds one fault per object).
class NameCheckTest : public EngineTest {
protected:
    // The base class starts the engine on the broken content folder. The journal is reached
    // through a static function and outlives a single test, so it is emptied here to keep earlier
    // calls out of the counts.
    NameCheckTest() : EngineTest(VT_TEST_DATA_DIR "/broken_content") {
        Recorder::Journal().clear();
        log_.clear(); // the folder's broken scene file was reported when the engine started
    }
    // Returns what loadDocument returns, which is false when the document holds faults, even
    // though its objects are built.
    bool loadCalls() {
        std::ifstream in(VT_TEST_DATA_DIR "/broken_content/calls.json");
        Json doc = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        return engine().scenes().loadDocument(doc, "calls.json");
    }
};

TEST_F(NameCheckTest, EachUnknownNameIsReportedOnceWithFileObjectAndFieldAndTheRestLoads) {
    EXPECT_FALSE(loadCalls());
    // Each entry is matched as part of a log line, and the length of the list is also the expected
    // number of errors. A fault added to calls.json therefore needs an entry here. Indexes such as
    // onClick[0] count from zero, and neighbouring literals without a comma between them join into
    // one message.
    const char* expected[] = {
        "calls.json: object 'NoOperation': component 'Button', field 'onClick[0]': no component of "
        "'GameManager' has the operation 'Pong'",
        "object 'NoType': component 'Button', field 'onClick[0]': unknown component type 'Recorders'",
        "object 'NoTypeOperation': component 'Button', field 'onClick[0]': component type 'Recorder' has "
        "no operation 'Pong'",
        "object 'NotOnTarget': component 'Button', field 'onClick[0]': 'Plain' has no component 'Recorder'",
        "object 'NoTarget': component 'Button', field 'onClick[0]': the call to 'Ping' has no target",
        "object 'Dangling': component 'Button', field 'onClick[0].target': no object at '/Gone'",
        "object 'Blank': component 'Button', field 'onClick[0]': the call names no operation",
        "object 'Controls': component 'Slider', field 'onValueChanged[1]': no component of 'GameManager' "
        "has the operation 'Slid'",
        "object 'Controls': component 'InputField', field 'onEndEdit[0]': no component of 'GameManager' "
        "has the operation 'Typed'",
        "object 'Controls': component 'EventTrigger', field 'triggers[0].calls[0]': no component of "
        "'GameManager' has the operation 'Held'",
        "object 'Controls': component 'InputActionButton', field 'action': no input action 'Hoot'",
        "object 'Idle': component 'InputActionButton', field 'action': 'Idle' has no control for the action "
        "to press",
        "object 'Bar': component 'Scrollbar', field 'onValueChanged[0]': no component of 'GameManager' has "
        "the operation 'Scrolled'",
        "object 'Director': component 'ClipDirector', field 'markers[0]': no component of 'GameManager' "
        "has the operation 'Marked'",
        "object 'Animated': component 'Animation', clip 'PongAtEnd', events[1]: no component of "
        "'Animated' has the operation 'Pong'",
        "object 'Animated': component 'Animator', controller 'PongOnEnd', states[1].onEnd: no component "
        "of 'Animated' has the operation 'Pong'",
        "object 'Animated': component 'Animator', controller 'PongOnEnd', states[1].clip: no animation "
        "clip named 'NoSuchClip'",
        "object 'Blinking': component 'Animator', field 'controller.states[0].events[0]': no component "
        "of 'Blinking' has the operation 'Wink'",
        "PongButton.json: object 'PongButton': component 'Button', field 'onClick[0]': no component of "
        "'GameManager' has the operation 'Pong'",
        // An instance's own settings leave the template's call where it was written.
        "PongButton.json: object 'Overridden': component 'Button', field 'onClick[0]': no component of "
        "'GameManager' has the operation 'Pong'",
        "calls.json: object 'Rebound': component 'Button', field 'onClick[0]': no component of "
        "'GameManager' has the operation 'Pung'",
    };
    for (const char* message : expected)
        EXPECT_TRUE(log().contains(LogLevel::Error, message)) << message;
    // Every expected message was looked for above, so an equal count leaves no room for an extra
    // error or a repeated one.
    EXPECT_EQ(log().count(LogLevel::Error), static_cast<int>(std::size(expected)))
        << "the sound calls are not reported, and no fault twice";

    // The objects loaded, and the sound calls still work.
    ASSERT_NE(World::Current()->findByPath("PongButton"), nullptr);
    ASSERT_TRUE(World::Current()->findByPath("Good")->GetComponent<Button>()->Press());
    // Times(2) needs exactly two matching entries, so a call that was dropped or run once too
    // often fails the test.
    EXPECT_THAT(Recorder::Journal(), ::testing::Contains("GameManager.Ping").Times(2));
}

TEST_F(NameCheckTest, ATemplateInstantiatedDuringPlayIsCheckedToo) {
    // This scene supplies the GameManager that the template's call is aimed at, so the operation's
    // name is the fault left to report.
    EXPECT_TRUE(engine().scenes().loadDocument(
        Json::parse(
            R"({"name": "Plain", "objects": [{"name": "GameManager", "components": [{"type": "Recorder"}]}]})"),
        "plain.json"));
    // Starting from zero ties the single error counted below to Instantiate.
    ASSERT_EQ(log().count(LogLevel::Error), 0);
    const Template* button = Resources::LoadTemplate("calls/PongButton");
    ASSERT_NE(button, nullptr);
    // The fault is logged, but the instance is still created and returned.
    EXPECT_NE(GameObject::Instantiate(*button), nullptr);
    EXPECT_EQ(log().count(LogLevel::Error), 1);
    EXPECT_TRUE(log().contains(LogLevel::Error, "PongButton.json: object 'PongButton'"));
}

} // namespace
} // namespace vt::test
