/*
 * Checks two policies for a component reachable through one static slot. RunWide keeps the first
 * component of a run, which survives scene loads, and a later one loses its object. SceneWide lets
 * each new component take the slot over, and the slot reads empty once that component's scene is
 * gone.
 */
#include "tests/support/engine_fixture.h"

#include "engine/core/single_instance.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// One per run, kept across scene loads.
class RunWide : public Component {
    VT_COMPONENT(RunWide)
public:
    static SingleInstance<RunWide> instance;
    void Awake() override {
        // A later component gets false here and must skip its set-up, which is why second ends
        // with awakened at 0.
        if (!instance.keepFirstForRun(*this)) return;
        ++awakened;
    }
    // The rejected component's object is destroyed too, and the slot must still hold the first one
    // afterwards.
    void OnDestroy() override { instance.release(*this); }
    int awakened = 0;
};
SingleInstance<RunWide> RunWide::instance;
VT_REGISTER_COMPONENT(RunWide)

// One per scene, the latest wins.
class SceneWide : public Component {
    VT_COMPONENT(SceneWide)
public:
    static SingleInstance<SceneWide> instance;
    void Awake() override { instance.claim(*this); }
};
SingleInstance<SceneWide> SceneWide::instance;
VT_REGISTER_COMPONENT(SceneWide)

class SingleInstanceTest : public EngineTest {
protected:
    SingleInstanceTest() {
        // The slots are static and outlive a test, so each test starts by emptying them.
        RunWide::instance = nullptr;
        SceneWide::instance = nullptr;
    }
    void loadEmptyScene(const char* name) {
        ASSERT_TRUE(engine().scenes().loadDocument(Json{{"name", name}, {"objects", Json::array()}}, name));
    }
};

TEST_F(SingleInstanceTest, TheFirstOfARunOutlivesSceneLoadsAndALaterOneRemovesItsObject) {
    loadEmptyScene("one");
    auto* first = makeObject("First")->AddComponent<RunWide>();
    auto* second = makeObject("Second")->AddComponent<RunWide>();
    EXPECT_EQ(RunWide::instance.get(), first);
    EXPECT_EQ(second->awakened, 0);
    // The rejected object is removed at the end of a frame, not inside Awake.
    step();
    EXPECT_EQ(World::Current()->findByPath("Second"), nullptr);

    loadEmptyScene("two");
    step();
    ASSERT_NE(World::Current()->findByPath("First"), nullptr);
    EXPECT_EQ(RunWide::instance.get(), first);
    GameObject::Destroy(&first->gameObject());
    step();
    EXPECT_FALSE(RunWide::instance);
}

TEST_F(SingleInstanceTest, TheLatestOfASceneIsTheInstanceAndItGoesWithItsScene) {
    loadEmptyScene("one");
    makeObject("A")->AddComponent<SceneWide>();
    auto* b = makeObject("B")->AddComponent<SceneWide>();
    EXPECT_EQ(SceneWide::instance.get(), b);
    // No step is needed: the slot already reads empty when the load returns, though SceneWide has
    // no OnDestroy to clear it.
    loadEmptyScene("two");
    EXPECT_FALSE(SceneWide::instance);
}

} // namespace
} // namespace vt::test
