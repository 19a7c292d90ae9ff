/*
 * Pins down when the engine calls a component's lifecycle methods and in which order. Most tests
 * attach a Recorder, which writes lines such as "A.Awake" into one shared journal and counts its
 * updates, then change the object's state, step whole frames and compare the journal. Small local
 * components cover what a Recorder can't: throwing in Update, creating objects during Update and
 * overriding a single per-frame call. Awake and OnEnable come at once on an active object, while
 * Start and destruction wait for a frame to run.
 */
#include "tests/support/engine_fixture.h"
#include "tests/support/recorder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace vt::test {
namespace {

class LifecycleTest : public EngineTest {
protected:
    // The journal is static and shared by all recorders, so lines left by an earlier test would
    // break the exact comparisons below.
    LifecycleTest() { Recorder::Journal().clear(); }
    std::vector<std::string>& journal() { return Recorder::Journal(); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* a = makeObject("A");
    auto* r = a->AddComponent<Recorder>();
    // Per-frame calls are journalled only on request; the other tests leave this off and so see no
    // Update lines even though they step frames.
    r->journalFrames = true;
    EXPECT_THAT(journal(), ElementsAre("A.Awake", "A.OnEnable"));
    journal().clear();
    step(1, 0.02); // exactly one physics step
    EXPECT_THAT(journal(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallsUntilActivated) {
    GameObject* parent = makeObject("P");
    // The parent must be inactive before the child gets its component, or Awake and OnEnable would
    // run at once.
    parent->SetActive(false);
    GameObject* child = makeObject("C", parent);
    auto* r = child->AddComponent<Recorder>();
    step(5);
    EXPECT_THAT(journal(), IsEmpty());
    EXPECT_EQ(r->updates, 0);
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(journal(), ElementsAre("C.Awake", "C.OnEnable"));
    step(1);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(journal().back(), "C.Start");
}

TEST_F(LifecycleTest, OnEnableAndOnDisableComeInPairsAndAwakeAndStartOnlyOnce) {
    GameObject* a = makeObject("A");
    a->AddComponent<Recorder>();
    step(1);
    for (int i = 0; i < 2; ++i) {
        a->SetActive(false);
        a->SetActive(false); // no second OnDisable
        a->SetActive(true);
        // Running a frame after each reactivation gives a second Start the chance to show up,
        // which the journal below rules out.
        step(1);
    }
    EXPECT_THAT(journal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable",
                                       "A.OnDisable", "A.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButWaitsForEnableToStart) {
    GameObject* a = makeObject("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    // Disabled while the object is still inactive, so that activation finds it asleep and
    // disabled: Awake depends on the object alone, OnEnable and Start on the component as well.
    r->setEnabled(false);
    a->SetActive(true);
    step(2);
    EXPECT_THAT(journal(), ElementsAre("A.Awake"));
    EXPECT_EQ(r->updates, 0);
    r->setEnabled(true);
    step(1);
    EXPECT_THAT(journal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start"));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
    GameObject* parent = makeObject("P");
    GameObject* child = makeObject("C", parent);
    parent->AddComponent<Recorder>();
    auto* childRecorder = child->AddComponent<Recorder>();
    Ref<Recorder> ref(childRecorder);
    step(1);
    journal().clear();

    // Destroying the parent takes the child along. The journal expected after the frame shows the
    // child torn down completely before the parent's OnDisable.
    GameObject::Destroy(parent);
    EXPECT_TRUE(ref); // still alive until the frame ends
    EXPECT_THAT(journal(), IsEmpty());
    step(1);
    EXPECT_FALSE(ref);
    // The raw pointers dangle by now, but the Ref notices that its target is gone and throws
    // instead of reaching into freed memory.
    EXPECT_THROW(ref->Ping(), NullReference);
    EXPECT_THAT(journal(), ElementsAre("C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"));
    EXPECT_EQ(GameObject::Find("P"), nullptr);
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* hidden = makeObject("Hidden");
    hidden->SetActive(false);
    GameObject* a = makeObject("A");
    a->AddComponent<Recorder>();
    // Reparenting counts as a change of activity, so OnDisable comes here and OnEnable on the way
    // back, without any SetActive call on A itself.
    a->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    a->transform().SetParent(nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_THAT(journal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"));
}

// A component that throws in Update is reported and the others keep running.
class Thrower : public Component {
    VT_COMPONENT(Thrower)
public:
    void Update() override {
        // An empty Ref throws on access, which gives a dependable exception from within Update.
        Ref<GameObject> missing;
        missing->SetActive(true);
    }
};
VT_REGISTER_COMPONENT(Thrower)

TEST_F(LifecycleTest, AnExceptionInGameCodeIsLoggedAndTheFrameGoesOn) {
    makeObject("Bad")->AddComponent<Thrower>();
    auto* good = makeObject("Good")->AddComponent<Recorder>();
    step(3);
    EXPECT_EQ(good->updates, 3);
    // Three frames give three errors: the component that throws stays enabled and is called again
    // in the next frame.
    EXPECT_EQ(log().count(LogLevel::Error), 3);
    EXPECT_TRUE(log().contains(LogLevel::Error, "Thrower.Update on 'Bad'"));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartOnTheNextFrame) {
    class Spawner : public Component {
    public:
        // This local class is not registered and has no type information of its own, so it borrows
        // Recorder's. It therefore goes in through the AddComponent that takes a ready-made
        // object.
        const TypeInfo& typeInfo() const override { return Recorder::StaticType(); }
        void Update() override {
            if (!spawned) spawned = GameObject::Create("Spawned")->AddComponent<Recorder>();
        }
        Recorder* spawned = nullptr;
    };
    GameObject* a = makeObject("A");
    auto* spawner = static_cast<Spawner*>(a->AddComponent(std::make_unique<Spawner>()));
    step(1);
    ASSERT_NE(spawner->spawned, nullptr);
    // The new component was created while the first frame's updates were under way, so its own
    // first update falls in the second frame.
    EXPECT_EQ(spawner->spawned->updates, 0);
    step(1);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

// Overrides one per-frame call only.
class LateOnly : public Component {
    VT_COMPONENT(LateOnly)
public:
    void LateUpdate() override { ++lateUpdates; }
    int lateUpdates = 0;
};
VT_REGISTER_COMPONENT(LateOnly)

TEST_F(LifecycleTest, PerFrameCallsReachEveryTypeThatOverridesThem) {
    // Shares LateOnly's type information yet overrides Update too.
    class Subclass : public LateOnly {
    public:
        void Update() override { ++updates; }
        int updates = 0;
    };
    auto* late = makeObject("A")->AddComponent<LateOnly>();
    // Both components report the same type information, so a choice of per-frame calls made from
    // that alone would miss this one's Update.
    auto* sub = static_cast<Subclass*>(makeObject("B")->AddComponent(std::make_unique<Subclass>()));
    step(2);
    EXPECT_EQ(late->lateUpdates, 2);
    EXPECT_EQ(sub->lateUpdates, 2);
    EXPECT_EQ(sub->updates, 2);
}

TEST_F(LifecycleTest, GetComponentFollowsComponentsAddedAndDestroyed) {
    GameObject* a = makeObject("A");
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    auto* first = a->AddComponent<Recorder>();
    auto* second = a->AddComponent<Recorder>();
    EXPECT_EQ(a->GetComponent<Recorder>(), first);
    EXPECT_EQ(a->GetComponent<Component>(), first);
    // The lookups before and after each destruction guard against a remembered answer: first must
    // give way to second, and second to null, for the exact type and for the base type.
    GameObject::Destroy(first);
    step(1);
    EXPECT_EQ(a->GetComponent<Recorder>(), second);
    GameObject::Destroy(second);
    step(1);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponent<Component>(), nullptr);
}

} // namespace
} // namespace vt::test
