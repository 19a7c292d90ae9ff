/*
 * Tests the animator, the older clip player and the particle system by stepping a test engine in
 * frames of 0.1 s and reading the state, positions and particle counts that result. The expected
 * numbers follow from that frame length, so changing it means working them out again. Objects come
 * either from small scene documents, which also exercises loading, or from makeObject. Clips are
 * registered by name, and animator states and Animation components find them by that name.
 */
#include "tests/support/engine_fixture.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/render/mesh_renderer.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

// Counts the calls an animator makes when a state ends; further down it also serves as game code
// that keeps a pose from being skipped.
class DoorEvents : public Component {
    VT_COMPONENT(DoorEvents)
public:
    int opened = 0;
};
// Registered under this name because the "onEnd" of the door's Opening state calls it by name.
VT_REGISTER_COMPONENT(DoorEvents, [](Operations<DoorEvents>& ops) {
    ops("DoorOpened", [](DoorEvents& d) { ++d.opened; });
})

// A door that opens on a trigger, plays for 1.2 s, reports its end and closes on a bool.
const char* kDoor =
    R"({"name": "Door", "components": [{"type": "DoorEvents"}, {"type": "Animator", "controller": {
    "parameters": [{"name": "open", "type": 3}, {"name": "close", "type": 2}],
    "states": [{"name": "Closed", "loop": true},
               {"name": "Opening", "length": 1.2, "onEnd": "DoorOpened"},
               {"name": "Closing", "length": 0.5}],
    "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "open", "mode": 0}]},
                    {"from": "Opening", "to": "Closing", "hasExitTime": true, "exitTime": 1,
                     "conditions": [{"parameter": "close", "mode": 0}]},
                    {"from": "Closing", "to": "Closed", "hasExitTime": true}]}}]})";

class AnimTest : public EngineTest {
protected:
    // Lengths in the tests divide by this: 1.2 s are 12 frames.
    void frames(int n) { step(n, 0.1); }
};

TEST_F(AnimTest, AnimatorStatesPlayForTheirLengthAndReportTheirEnd) {
    Json doc = Json::parse(std::string(R"({"buildIndex": 50, "name": "S", "objects": [)") + kDoor + "]}");
    ASSERT_TRUE(engine().scenes().loadDocument(doc, "door.json"));
    GameObject* door = World::Current()->findByPath("Door");
    auto* animator = door->GetComponent<Animator>();
    auto* events = door->GetComponent<DoorEvents>();
    std::vector<std::string> finished;
    Connection c = animator->stateFinished.connect([&](const std::string& s) { finished.push_back(s); });
    EXPECT_EQ(animator->currentState(), "Closed");

    animator->SetTrigger("open");
    // Set ahead of time: Opening may leave for Closing only at its exit time, and a bool, unlike a
    // trigger, is still set by then.
    animator->SetBool("close", true);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Opening");
    EXPECT_FALSE(animator->GetBool("open")); // the trigger was used up
    // The frame that entered Opening added no time to it, so these 11 bring it to 1.1 of 1.2 s and
    // the end is not yet reported.
    frames(11);
    EXPECT_EQ(events->opened, 0);
    // The twelfth frame reaches 1.2 s: the end is reported once and, as "close" is set, the door
    // moves on in the same frame.
    frames(1);
    EXPECT_EQ(events->opened, 1);
    // Closed loops and was left by the trigger, so it reports no end of its own.
    EXPECT_THAT(finished, ::testing::ElementsAre("Opening"));
    EXPECT_EQ(animator->currentState(), "Closing");
    // Closing lasts 0.5 s, five frames, and needs no condition to leave; the sixth is slack, and
    // the used-up trigger keeps the door in Closed.
    frames(6);
    EXPECT_EQ(animator->currentState(), "Closed");

    // Disabled, it stands still; enabled again, it starts over from its defaults.
    animator->SetTrigger("open");
    // No frame runs between setting the trigger and this, so the trigger is still pending when the
    // animator goes off.
    animator->setEnabled(false);
    frames(5);
    EXPECT_EQ(animator->currentState(), "Closed");
    animator->setEnabled(true);
    EXPECT_FALSE(animator->GetBool("close"));
    // The pending trigger was dropped along with "close"; had it survived, one of these frames
    // would have opened the door.
    frames(3);
    EXPECT_EQ(animator->currentState(), "Closed");
}

TEST_F(AnimTest, AnimatorWithoutStatesKeepsItsParametersAndMissingControllersAreReported) {
    // No controller is given, so there are no states to play, yet the parameters must outlast the
    // frames: other components use such an animator only to hold values.
    auto* a = makeObject("Wiper")->AddComponent<Animator>();
    a->SetBool("on", true);
    a->SetFloat("Blend", 0.25f);
    a->SetInteger("gear", 3);
    frames(2);
    EXPECT_TRUE(a->GetBool("on"));
    EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(a->GetInteger("gear"), 3);
    // A parameter nobody set reads as false.
    EXPECT_FALSE(a->GetBool("missing"));

    Json doc = Json::parse(R"({"buildIndex": 51, "name": "S", "objects": [
        {"name": "Body", "components": [{"type": "Animator", "controllerName": "bus_body"}]}]})");
    // The result is left unchecked; what counts is that the missing controller is named in the
    // log.
    engine().scenes().loadDocument(doc, "body.json");
    EXPECT_TRUE(log().contains(LogLevel::Error, "animator controller 'bus_body' not found"));
}

TEST_F(AnimTest, LegacyAnimationPlaysClipsByNameAndCrossFades) {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f);
    walk->wrapMode = WrapMode::Loop;
    // The empty path means the object itself. Its x runs from 0 to 2 in 1 s, so x is twice the
    // time played.
    walk->curves.push_back({"", "localPosition", {{0, {0, 0, 0}}, {1, {2, 0, 0}}}});
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f);
    idle->wrapMode = WrapMode::Loop;
    // Holds the object at the origin, so in a blend with walk the whole offset comes from walk's
    // share.
    idle->curves.push_back({"", "localPosition", {{0, {0, 0, 0}}, {1, {0, 0, 0}}}});
    // Registered before the document is loaded, since its Animation component refers to both clips
    // by name.
    AnimationClip::Register(walk);
    AnimationClip::Register(idle);

    Json doc = Json::parse(R"({"buildIndex": 52, "name": "S", "objects": [
        {"name": "Walker", "components": [{"type": "Animation", "clip": "walk", "clips": ["idle"]}]}]})");
    ASSERT_TRUE(engine().scenes().loadDocument(doc, "walker.json"));
    GameObject* walker = World::Current()->findByPath("Walker");
    auto* anim = walker->GetComponent<Animation>();
    frames(6); // it starts with the first frame and counts from the next
    EXPECT_TRUE(anim->IsPlaying("walk"));
    // Five counted frames make 0.5 s, hence x = 1.
    EXPECT_NEAR(walker->transform().localPosition().x, 1.0f, 1e-4);

    ASSERT_TRUE(anim->CrossFade("idle", 0.4f));
    // 0.2 s of a 0.4 s fade: walk is down to half its weight but plays on, from 0.5 to 0.7 s.
    frames(2);
    EXPECT_NEAR(anim->GetState("walk")->weight, 0.5f, 1e-4);
    EXPECT_NEAR(walker->transform().localPosition().x, 0.5f * 1.4f, 1e-3); // half of walk at 0.7 s
    // These complete the 0.4 s of the fade, which stops walk altogether.
    frames(2);
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_NEAR(walker->transform().localPosition().x, 0, 1e-4);

    // An unknown name is refused with false and a warning.
    EXPECT_FALSE(anim->Play("run"));
    EXPECT_TRUE(log().contains(LogLevel::Warning, "no clip 'run'"));
}

// The animator finds each curve's target once and keeps it: every change that can make the path
// find another object (renamed, replaced, moved among siblings, another clip under the name) must
// send the curve to the new one.
TEST_F(AnimTest, AnimatorCurvesFollowTheObjectTheirPathFindsNow) {
    auto swing = std::make_shared<AnimationClip>("swing", 1.0f);
    // Both keys hold x = 1, so the pose is the same at any time of the clip and `moved` can
    // compare exactly.
    swing->curves.push_back({"Arm", "localPosition", {{0, {1, 0, 0}}, {1, {1, 0, 0}}}});
    AnimationClip::Register(swing);
    GameObject* body = makeObject("Body");
    auto* animator = body->AddComponent<Animator>();
    animator->controller.states.push_back({"Swing", 1, 1, true, "swing", "", {}});
    // Played before any arm exists, so the path must be looked up once there is something to find.
    animator->Play("Swing");
    GameObject* first = makeObject("Arm", body);
    auto moved = [](GameObject* o) { return o->transform().localPosition().x == 1.0f; };
    frames(1);
    ASSERT_TRUE(moved(first));

    // Put back to 0, so that a 1 read later can only have been written after the renaming.
    first->transform().setLocalPosition({});
    first->setName("Old arm");
    GameObject* second = makeObject("Arm", body);
    frames(1);
    EXPECT_FALSE(moved(first)) << "renamed";
    EXPECT_TRUE(moved(second));

    // Two children now share the name, and the path must lead to the first in sibling order. The
    // second still shows 1 from the frame before, so only the third tells which one is driven.
    GameObject* third = makeObject("Arm", body); // behind the second, then moved before it
    third->transform().SetSiblingIndex(0);
    frames(1);
    EXPECT_TRUE(moved(third)) << "first among siblings";

    GameObject::Destroy(third);
    // It still holds its old 1; back at 0, it has to be written anew for the check to pass.
    second->transform().setLocalPosition({});
    frames(2);
    EXPECT_TRUE(moved(second)) << "destroyed";

    // Registering a second clip under the same name replaces the first; its 5 tells the two apart.
    auto other = std::make_shared<AnimationClip>("swing", 1.0f);
    other->curves.push_back({"Arm", "localPosition", {{0, {5, 0, 0}}, {1, {5, 0, 0}}}});
    AnimationClip::Register(other);
    frames(1);
    EXPECT_EQ(second->transform().localPosition().x, 5.0f) << "a new clip under the name";
}

// Headless, a pose that could only show in the picture is not written: a target that, with
// everything below it, holds only renderers. Anything else there (a collider, game code) or an
// activation curve keeps the curve; so does an engine asked to keep those poses.
TEST_F(AnimTest, HeadlessAnimatorsSkipPosesThatOnlyDraw) {
    auto clip = std::make_shared<AnimationClip>("limbs", 1.0f);
    const std::vector<AnimationKey> out{{0, {1, 0, 0}}, {1, {1, 0, 0}}};
    clip->curves.push_back({"Model", "localPosition", out});
    clip->curves.push_back({"Sensor", "localPosition", out});
    // Zero throughout, which switches the target off. Flag carries nothing but a renderer, so it
    // shows that activation is exempt from the skipping.
    clip->curves.push_back({"Flag", "active", {{0, {0, 0, 0}}, {1, {0, 0, 0}}}});
    struct Walker {
        GameObject *model, *limb, *sensor, *flag;
    };
    // Builds the same walker under each of the two engines, registering the clip anew each time.
    auto makeWalker = [&] {
        AnimationClip::Register(clip);
        GameObject* body = makeObject("Body");
        auto* animator = body->AddComponent<Animator>();
        animator->controller.states.push_back({"Walk", 1, 1, true, "limbs", "", {}});
        animator->Play("Walk");
        Walker w{makeObject("Model", body), nullptr, makeObject("Sensor", body), makeObject("Flag", body)};
        // The renderer sits one level below the curve's target, so the animator has to look at
        // everything beneath the model and not just at the model.
        w.limb = makeObject("Limb", w.model);
        w.limb->AddComponent<MeshRenderer>();
        w.sensor->AddComponent<DoorEvents>();
        w.flag->AddComponent<MeshRenderer>();
        return w;
    };
    const Walker kept = makeWalker();
    frames(1);
    EXPECT_EQ(kept.model->transform().localPosition().x, 1.0f) << "the test engine keeps every pose";

    // Destroyed first on purpose: the assignment below would build the new engine while the old
    // one was still alive. Nothing of `kept` is read after this.
    engine_.reset();
    EngineOptions options;
    options.contentDir = VT_TEST_DATA_DIR "/content";
    options.dataDir = data_.path();
    engine_ = std::make_unique<Engine>(options); // headless, as the game runs without a window
    const Walker w = makeWalker();
    frames(1);
    EXPECT_EQ(w.model->transform().localPosition().x, 0.0f) << "only renderers below: left alone";
    EXPECT_EQ(w.sensor->transform().localPosition().x, 1.0f);
    EXPECT_FALSE(w.flag->activeSelf()) << "activation always applies";

    // Added after the animator has already skipped this pose for a frame, so the decision must be
    // made again when something below changes.
    w.limb->AddComponent<DoorEvents>();
    frames(1);
    EXPECT_EQ(w.model->transform().localPosition().x, 1.0f) << "something below now reads the pose";
}

TEST_F(AnimTest, ParticleSystemsEmitUntilEmissionIsOffAndReportPlaying) {
    auto* rain = makeObject("Rain")->AddComponent<ParticleSystem>();
    // Two particles a frame at 0.1 s.
    rain->emission.rateOverTime = 20;
    // Kept off the multiples of 0.1 s, so that rounding cannot decide in which frame a particle
    // dies.
    rain->startLifetime = 1.05f;
    EXPECT_TRUE(rain->isPlaying()); // play on awake
    frames(5);
    EXPECT_EQ(rain->particleCount(), 10);

    rain->emission.enabled = false; // under a bridge: the drops in the air finish their fall
    // Twelve frames in all: the first pair is now 1.1 s old and gone, the second is 1.0 s old and
    // still there, which leaves 8 of 10.
    frames(7);
    // Switching emission off does not stop the system; it only keeps new particles from coming.
    EXPECT_TRUE(rain->isPlaying());
    EXPECT_FALSE(rain->isEmitting());
    EXPECT_EQ(rain->particleCount(), 8);
    frames(5);
    EXPECT_EQ(rain->particleCount(), 0);

    rain->emission.enabled = true;
    frames(2);
    EXPECT_EQ(rain->particleCount(), 4);
    // Stop ends playing at once but leaves the 4 particles to live out their time, so the system
    // is still alive.
    rain->Stop();
    EXPECT_FALSE(rain->isPlaying());
    EXPECT_TRUE(rain->IsAlive());
    // 1.2 s, longer than the 1.05 s a particle lives.
    frames(12);
    EXPECT_FALSE(rain->IsAlive());

    auto* emoji = makeObject("Angry")->AddComponent<ParticleSystem>();
    // It plays as soon as it is added, so it is stopped while its settings change and then started
    // afresh.
    emoji->Stop();
    emoji->looping = false;
    emoji->duration = 0.5f;
    emoji->emission.rateOverTime = 0;
    // With a rate of 0 the burst is the only source; at 0.05 s it falls within the first frame.
    emoji->emission.bursts = {{0.05f, 3}};
    emoji->Play();
    frames(1);
    EXPECT_EQ(emoji->particleCount(), 3);
    // 6 s, far beyond the 0.5 s duration: without looping it ends by itself, with no call to Stop.
    frames(60);
    EXPECT_FALSE(emoji->isPlaying());
}

} // namespace
} // namespace vt::test
