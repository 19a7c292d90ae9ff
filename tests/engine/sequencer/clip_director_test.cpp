/*
 * Plays a small cut scene from a JSON document and checks what its director does to a caption, a
 * fader and the time scale at chosen moments. The fixture loads the scene and keeps pointers to
 * the three components; until() then steps in tenths of a second to the time a check needs. Clips
 * that overlap are mixed by weight, and once the director stops, everything it touched must have
 * its first values back.
 */
#include "tests/support/engine_fixture.h"

#include "engine/sequencer/clip_director.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

class CutSceneProbe : public Component {
    VT_COMPONENT(CutSceneProbe)
public:
    int ended = 0;
};
// The marker in the scene names its operation as text, so it is this registration that lets
// "CutSceneEnd" reach the counter.
VT_REGISTER_COMPONENT(CutSceneProbe, [](Operations<CutSceneProbe>& ops) {
    ops("CutSceneEnd", [](CutSceneProbe& p) { ++p.ended; });
})

// Two captions that overlap, a fade to black and a slow-motion stretch, in real time.
const char* kScene = R"({"buildIndex": 60, "name": "Story", "objects": [
  {"name": "Handler", "components": [{"type": "CutSceneProbe"}]},
  {"name": "Caption", "components": [{"type": "Text", "text": "orig", "fontSize": 14}]},
  {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
  {"name": "Director", "components": [{"type": "ClipDirector", "updateMode": 1,
    "textTracks": [{"binding": "/Caption", "clips": [
        {"start": 0, "duration": 2, "text": "One", "fontSize": 20, "color": "#FF0000"},
        {"start": 1.5, "duration": 2, "easeIn": 1, "text": "Two", "fontSize": 40, "color": "#0000FF"}]}],
    "faderTracks": [{"binding": "/Fade", "clips": [{"start": 1, "duration": 2, "easeIn": 1}]}],
    "dilationTracks": [{"clips": [{"start": 0.5, "duration": 1, "timeScale": 0.5}]}],
    "markers": [{"time": 3, "target": "/Handler", "operation": "CutSceneEnd"}]}]}]})";

TEST(ClipTiming, WeightRampsInAndOut) {
    // Start 1, length 2, ease-in 0.5, ease-out 1, full weight 0.8. At 1.25 half the ease-in is
    // done, giving 0.4; at 2.5 half the ease-out is left, again 0.4; at 3 the clip is over and
    // weighs nothing.
    ClipTiming t{1, 2, 0.5f, 1, 0.8f};
    struct Case {
        float time, weight;
    };
    for (Case k : {Case{0.9f, 0}, {1.25f, 0.4f}, {1.75f, 0.8f}, {2.5f, 0.4f}, {3.0f, 0}})
        EXPECT_NEAR(t.WeightAt(k.time), k.weight, 1e-5) << k.time;
    EXPECT_EQ((ClipTiming{1, 0, 0, 0, 1}).WeightAt(1), 0); // a clip of no length never weighs
}

class ClipDirectorTest : public EngineTest {
protected:
    ClipDirectorTest() {
        EXPECT_TRUE(engine().scenes().loadDocument(Json::parse(kScene), "story.json"));
        EXPECT_EQ(log().count(LogLevel::Error), 0);
        caption = World::Current()->findByPath("Caption")->GetComponent<Text>();
        fade = World::Current()->findByPath("Fade")->GetComponent<Image>();
        director = World::Current()->findByPath("Director")->GetComponent<ClipDirector>();
    }
    void until(double t) {
        // The small margin keeps rounding in the summed steps from costing an extra frame, and the
        // check of the state ends the loop if the director stops before the time is reached.
        while (director->time() < t - 1e-6 && director->state() == DirectorState::Playing)
            step(1, 0.1);
    }
    Text* caption;
    Image* fade;
    ClipDirector* director;
};

TEST_F(ClipDirectorTest, OverlappingClipsBlendByWeightAndTheEndGivesEverythingBack) {
    step(1, 0.1); // starts playing with the scene's first frame
    until(1.2);
    EXPECT_EQ(caption->text(), "One");
    EXPECT_EQ(caption->fontSize(), 20);
    EXPECT_NEAR(fade->color.a, 0.2f, 1e-4); // a fifth into the fade, over a clear start
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);

    until(1.8);
    EXPECT_EQ(caption->text(), "One");  // still the stronger clip
    EXPECT_EQ(caption->fontSize(), 25); // (20 + 0.3 x 40) / 1.3
    // The second clip is 0.3 into its one-second ease-in and the first has weight 1, so the total
    // is 1.3. Colours divide by it, and the font size, 32 / 1.3 = 24.6, is rounded to 25. Text
    // cannot be mixed, so the stronger clip supplies it.
    EXPECT_NEAR(caption->color.r, 1 / 1.3f, 1e-4);
    EXPECT_NEAR(caption->color.b, 0.3f / 1.3f, 1e-4);
    EXPECT_NEAR(fade->color.a, 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    until(2.6);
    EXPECT_EQ(caption->text(), "Two");
    EXPECT_EQ(caption->fontSize(), 40);
    EXPECT_FLOAT_EQ(fade->color.a, 1);

    int finished = 0;
    Connection c = director->finished.connect([&] { ++finished; });
    // Two more seconds pass the marker at 3 and the end of the last clip at 1.5 + 2 = 3.5, so
    // marker and finished signal must each have come once, with no repeat in the frames after.
    step(20, 0.1);
    EXPECT_EQ(director->state(), DirectorState::Stopped);
    EXPECT_EQ(caption->text(), "orig");
    EXPECT_EQ(caption->fontSize(), 14);
    EXPECT_EQ(caption->color, Color::White());
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    EXPECT_EQ(World::Current()->findByPath("Handler")->GetComponent<CutSceneProbe>()->ended, 1);
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace vt::test
