/*
 * Checks the engine's clock and all that waits on it: physics steps, coroutines, calls by name and
 * delayed destruction. The tests start something, advance a known amount of time with step or
 * runFor, and then look at counters or at the frame in which a wait ended. Game time follows the
 * time scale and is capped per frame, while real time ignores both. A coroutine runs at once up to
 * its first wait and is then resumed by the engine in the phase that the wait asks for.
 */
#include "tests/support/engine_fixture.h"
#include "tests/support/recorder.h"

#include "engine/core/operation_name.h"
#include "engine/core/time.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

class TimeTest : public EngineTest {};

struct StepCase {
    float timeScale;
    int fps;
    double seconds;
    int expectedSteps;
};

class PhysicsStepsPerFrame : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepsPerFrame, FollowTheScaledClock) {
    const StepCase c = GetParam();
    auto* r = makeObject("A")->AddComponent<Recorder>();
    Time::setTimeScale(c.timeScale);
    runFor(c.seconds, c.fps);
    EXPECT_EQ(r->fixedUpdates, c.expectedSteps);
}

// The count is seconds times scale over the fixed step of 0.02, whatever the frame rate: 2 s at
// scale 1 give 100, and 5 s at 0.2 are 1 s of game time and give 50. A scale of 0.000001 turns 60
// s into 0.00006 s, too little for a single step.
INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsStepsPerFrame,
                         ::testing::Values(StepCase{1.0f, 30, 2.0, 100}, StepCase{1.0f, 50, 1.0, 50},
                                           StepCase{1.0f, 120, 1.0, 50}, StepCase{0.2f, 30, 5.0, 50},
                                           StepCase{0.000001f, 30, 60.0, 0}, StepCase{0.0f, 30, 10.0, 0}));

TEST_F(TimeTest, ALongFrameIsCappedAtAThirdOfASecondOfGameTime) {
    auto* r = makeObject("A")->AddComponent<Recorder>();
    step(1, 2.0);
    EXPECT_NEAR(Time::deltaTime(), 0.333f, 1e-6);
    // The cap applies to game time only; the unscaled delta keeps the full two seconds.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_EQ(r->fixedUpdates, 16); // floor(0.333 / 0.02)
}

TEST_F(TimeTest, FixedStepReportsTheFixedDeltaInsideTheStep) {
    class Probe : public Component {
    public:
        // Borrows Recorder's type information, since a class local to a test isn't registered.
        const TypeInfo& typeInfo() const override { return Recorder::StaticType(); }
        void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
        void Update() override { frameDelta = Time::deltaTime(); }
        float fixedDelta = 0, frameDelta = 0;
    };
    auto* probe = static_cast<Probe*>(makeObject("P")->AddComponent(std::make_unique<Probe>()));
    // A frame of 0.05 s is longer than two fixed steps, so FixedUpdate is sure to run and the two
    // deltas differ.
    step(2, 0.05);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(probe->frameDelta, 0.05f);
}

// Drives a coroutine and notes when each of its waits ends.
class Waiter : public Component {
    VT_COMPONENT(Waiter)
public:
    Task gameWait(double s) {
        co_await Wait(s);
        gameDoneAt = Time::frameCount();
    }
    Task realWait(double s) {
        co_await WaitReal(s);
        realDoneAt = Time::frameCount();
    }
    Task counter() {
        // Has no end of its own and runs until it is stopped. ticks is one for the start plus one
        // for each resumption.
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Task nested() {
        co_await child();
        nestedDone = true;
    }
    Task child() {
        co_await NextFrame();
        co_await Wait(0.1);
    }
    void Tick() { ++invoked; }

    std::int64_t gameDoneAt = -1, realDoneAt = -1;
    int ticks = 0, invoked = 0;
    bool nestedDone = false;
};
// Invoke finds Tick through this table. The coroutines need no entry, as they are passed to
// StartCoroutine as tasks and their names are mere labels.
VT_REGISTER_COMPONENT(Waiter, [](Operations<Waiter>& ops) { ops("Tick", &Waiter::Tick); })

class WaitTest : public EngineTest {
protected:
    // The base class is constructed before this member, so the world is ready when the object is
    // made.
    Waiter* waiter = makeObject("W")->AddComponent<Waiter>();
};

TEST_F(WaitTest, GameTimeWaitsHaltAtTimeScaleZeroWhileRealTimeWaitsRunOn) {
    Time::setTimeScale(0);
    waiter->StartCoroutine(waiter->gameWait(1.0), "game");
    waiter->StartCoroutine(waiter->realWait(1.0), "real");
    runFor(5.0);
    EXPECT_EQ(waiter->gameDoneAt, -1);
    EXPECT_NE(waiter->realDoneAt, -1);
    EXPECT_LE(waiter->realDoneAt, 31);
    Time::setTimeScale(1);
    // None of the five seconds at scale zero counted, so the wait still needs its full second from
    // here.
    runFor(1.1);
    EXPECT_NE(waiter->gameDoneAt, -1);
}

TEST_F(WaitTest, AWaitShorterThanAFrameLastsOneFrame) {
    step(1);
    const std::int64_t startFrame = Time::frameCount();
    waiter->StartCoroutine(waiter->gameWait(0.001), "short");
    EXPECT_EQ(waiter->gameDoneAt, -1); // never inside the frame that started it
    step(1);
    EXPECT_EQ(waiter->gameDoneAt, startFrame + 1);
}

TEST_F(WaitTest, NextFrameResumesOncePerFrameAndNestedTasksRunInside) {
    waiter->StartCoroutine(waiter->counter(), "counter");
    EXPECT_EQ(waiter->ticks, 1); // runs at once up to its first wait
    waiter->StartCoroutine(waiter->nested(), "nested");
    step(3);
    // One tick at the start and one for each of the three frames.
    EXPECT_EQ(waiter->ticks, 4);
    // The child spends one frame on NextFrame and begins its 0.1 s wait only then, which three
    // frames do not complete.
    EXPECT_FALSE(waiter->nestedDone);
    runFor(0.2);
    EXPECT_TRUE(waiter->nestedDone);
}

TEST_F(WaitTest, DeactivationStopsCoroutinesAndReactivationDoesNotResumeThem) {
    waiter->StartCoroutine(waiter->counter(), "counter");
    step(2);
    waiter->gameObject().SetActive(false);
    step(3);
    waiter->gameObject().SetActive(true);
    step(3);
    // One tick at the start and two from the first two frames; the six later frames add none,
    // neither while inactive nor after reactivation.
    EXPECT_EQ(waiter->ticks, 3);
    EXPECT_EQ(engine().scheduler().runningCount(waiter), 0);
}

TEST_F(WaitTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
    waiter->gameObject().SetActive(false);
    EXPECT_EQ(waiter->StartCoroutine(waiter->counter(), "counter"), 0);
    // Calling counter() only creates the task. Its body would begin inside StartCoroutine, which
    // refuses here and returns 0.
    EXPECT_EQ(waiter->ticks, 0);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "couldn't be started"));
}

TEST_F(WaitTest, StopByNameStopsOnlyThatName) {
    waiter->StartCoroutine(waiter->counter(), "a");
    waiter->StartCoroutine(waiter->gameWait(0.5), "b");
    waiter->StopCoroutine("a");
    runFor(1.0);
    // The tick from the start, before the stop. The wait named "b" goes on and ends normally.
    EXPECT_EQ(waiter->ticks, 1);
    EXPECT_NE(waiter->gameDoneAt, -1);
}

TEST_F(WaitTest, InvokeCallsByNameAfterTheDelayAndCancelInvokeStopsIt) {
    waiter->Invoke("Tick", 0.5f);
    EXPECT_TRUE(waiter->IsInvoking("Tick"));
    runFor(0.4);
    EXPECT_EQ(waiter->invoked, 0);
    runFor(0.2);
    EXPECT_EQ(waiter->invoked, 1);
    EXPECT_FALSE(waiter->IsInvoking("Tick"));

    // The first call comes after 0.1 s and the rest 0.1 s apart, so 0.55 s hold five; with the one
    // from before that makes six.
    waiter->InvokeRepeating("Tick", 0.1f, 0.1f);
    runFor(0.55);
    EXPECT_EQ(waiter->invoked, 6);
    waiter->CancelInvoke("Tick");
    runFor(1.0);
    EXPECT_EQ(waiter->invoked, 6);

    // An unknown name is no error at the call site, but leaves a warning with the class and the
    // name.
    waiter->Invoke("Missing", 0);
    step(1);
    EXPECT_TRUE(log().contains(LogLevel::Warning, "Waiter.Missing"));
}

TEST_F(WaitTest, CheckedNamesInvokeCancelAndStopWhatTheirStringsDo) {
    // Checked while compiling: the macro yields the same text as the plain string, so the two
    // forms can be mixed as below.
    static_assert(std::string_view(VT_OP(Waiter, Tick)) == "Tick");
    waiter->Invoke(VT_OP(Waiter, Tick), 0.1f);
    EXPECT_TRUE(waiter->IsInvoking("Tick"));
    waiter->CancelInvoke(VT_OP(Waiter, Tick));
    // Only this call may arrive within the 0.3 s. The cancelled one was due at 0.1 s and would
    // make the count 2.
    waiter->Invoke("Tick", 0.2f);
    runFor(0.3);
    EXPECT_EQ(waiter->invoked, 1) << "only the call that was not cancelled";

    waiter->StartCoroutine(waiter->counter(), VT_OP(Waiter, counter));
    waiter->StopCoroutine(VT_OP(Waiter, counter));
    step(2);
    // The coroutine had already run up to its first wait when it was stopped, hence one tick and
    // not zero.
    EXPECT_EQ(waiter->ticks, 1);
}

TEST_F(WaitTest, FixedStepAndEndOfFrameWaitsResumeInTheirPhases) {
    std::vector<std::string> order;
    // The vector is a parameter and not a capture because a coroutine's frame keeps its
    // parameters, while captures stay in the lambda object.
    auto fixed = [](std::vector<std::string>& o) -> Task {
        co_await NextFixedStep();
        o.push_back("fixed");
    };
    auto end = [](std::vector<std::string>& o) -> Task {
        co_await EndOfFrame();
        o.push_back("end");
    };
    auto until = [](std::vector<std::string>& o, Waiter* w) -> Task {
        co_await Until([w] { return w->invoked > 0; });
        o.push_back("until");
    };
    // Started in the opposite order to the one expected, so the result can only come from the
    // phases. The condition of "until" is still false in the first frame and holds it back until
    // invoked is set.
    waiter->StartCoroutine(end(order), "end");
    waiter->StartCoroutine(fixed(order), "fixed");
    waiter->StartCoroutine(until(order, waiter), "until");
    step(1, 0.02);
    EXPECT_THAT(order, ::testing::ElementsAre("fixed", "end"));
    waiter->invoked = 1;
    step(1, 0.02);
    EXPECT_THAT(order, ::testing::ElementsAre("fixed", "end", "until"));
}

TEST_F(WaitTest, ACoroutineThatThrowsIsLoggedAndRemoved) {
    auto boom = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    waiter->StartCoroutine(boom(), "boom");
    step(2);
    EXPECT_TRUE(log().contains(LogLevel::Error, "coroutine 'boom' stopped: boom"));
    // Counts all owners, so the failed coroutine must have left the scheduler altogether.
    EXPECT_EQ(engine().scheduler().runningCount(), 0);
}

TEST_F(WaitTest, DestroyWithDelayWaitsInGameTime) {
    GameObject* doomed = makeObject("Doomed");
    Ref<GameObject> ref(doomed);
    GameObject::Destroy(doomed, 1.0f);
    // After 0.9 s the object must still be there; the next 0.2 s pass the 1 s mark.
    runFor(0.9);
    EXPECT_TRUE(ref);
    runFor(0.2);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace vt::test
