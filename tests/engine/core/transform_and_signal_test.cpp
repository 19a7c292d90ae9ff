/*
 * Checks how transforms combine through their parents and how signal listeners come and go. The
 * transform tests set a pose on one object and read the world pose of another, or of the same one
 * after reparenting, with a small tolerance. The signal test records what each listener received,
 * with a different factor for each listener.
 */
#include "engine/core/signal.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/epsilon.hpp>

namespace vt::test {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) {
    // The tolerance applies to each component by itself, since rotations leave small rounding
    // errors.
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPoseComposesThroughParentsAndFollowsTheirChanges) {
    GameObject* parent = makeObject("P");
    GameObject* child = makeObject("C", parent);
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0}); // yaw right: +Z turns to +X
    child->transform().setLocalPosition({0, 0, 2});
    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->transform().forward(), {1, 0, 0}));
    // The parent's scale stretches the child's offset as well: 2 becomes 4, so x goes from 12 to
    // 14.
    parent->transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(Near(child->transform().position(), {14, 0, 0}));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject* parent = makeObject("P");
    parent->transform().setPosition({0, 5, 0});
    GameObject* a = makeObject("A");
    GameObject* b = makeObject("B");
    a->transform().setPosition({1, 1, 1});
    b->transform().setPosition({1, 1, 1});
    a->transform().SetParent(&parent->transform());
    // With false the local position (1, 1, 1) is kept, and the parent's height of 5 lifts the
    // object to y = 6.
    b->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(a->transform().position(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().position(), {1, 6, 1}));
    EXPECT_EQ(GameObject::Find("P/A"), a);
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
    // Angles come back in the range from 0 up to 360, so 270 and 350 must not return as -90 and
    // -10.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350)})
        EXPECT_TRUE(Near(ToEulerDegrees(EulerDegrees(e)), e)) << e.x << "," << e.y << "," << e.z;
    GameObject* a = makeObject("A");
    a->transform().LookAt({-5, 0, 0});
    EXPECT_TRUE(Near(a->transform().forward(), {-1, 0, 0}));
}

TEST(SignalTest, ListenersMayDisconnectWhileItEmitsAndConnectionsEndWithTheirScope) {
    Signal<int> signal;
    std::vector<int> seen;
    // Declared before the first listener, which captures it by reference and disconnects it before
    // its turn.
    Connection second;
    Connection first = signal.connect([&](int v) {
        seen.push_back(v);
        second.disconnect();
    });
    second = signal.connect([&](int v) { seen.push_back(v * 10); });
    {
        Connection scoped = signal.connect([&](int v) { seen.push_back(v * 100); });
        signal.emit(1);
    }
    // The scoped connection has ended, so only the first listener answers. It disconnects second
    // once more, which must do no harm.
    signal.emit(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 100, 2}));
    EXPECT_EQ(signal.listenerCount(), 1u);
}

} // namespace
} // namespace vt::test
