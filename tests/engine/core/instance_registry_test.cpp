/*
 * Checks the list of enabled components that a registry keeps for each class, under two rules of
 * order. Components join in OnEnable and leave in OnDisable, so disabling one, deactivating its
 * object and destroying it all reach the registry through those two calls. The tests read the list
 * back as object names and compare it with the order the rule gives. The last test changes the
 * list from inside a visit.
 */
#include "tests/support/engine_fixture.h"

#include "engine/core/instance_registry.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace vt::test {
namespace {

// Components that join a registry while enabled, one of each order.
template <class Self, InstanceOrder Order> class Listed : public Component {
public:
    using Instances = InstanceRegistry<Self, Order>;
    // Self derives from Listed<Self, Order>, so this downcast is valid and the registry gets the
    // concrete type.
    void OnEnable() override { registration_.join(static_cast<Self&>(*this)); }
    void OnDisable() override { registration_.leave(); }

private:
    Instances registration_;
};
class ListedUnordered : public Listed<ListedUnordered, InstanceOrder::Unordered> {
    VT_COMPONENT(ListedUnordered)
};
class ListedJoined : public Listed<ListedJoined, InstanceOrder::Joined> {
    VT_COMPONENT(ListedJoined)
};
VT_REGISTER_COMPONENT(ListedUnordered)
VT_REGISTER_COMPONENT(ListedJoined)
using Unordered = ListedUnordered;
using Joined = ListedJoined;

class InstanceRegistryTest : public EngineTest {
protected:
    template <class T> T* add(const char* name) {
        GameObject* object = makeObject(name);
        return object->AddComponent<T>();
    }
    template <class T> static std::vector<std::string> names() {
        std::vector<std::string> result;
        for (T* c : T::Instances::All())
            result.push_back(c->name());
        return result;
    }
};

TEST_F(InstanceRegistryTest, InstancesLeaveWhenDisabledOrDestroyedAndTheOrderFollowsTheRegistrysRule) {
    auto* a = add<Unordered>("a");
    add<Unordered>("b");
    add<Unordered>("c");
    auto* d = add<Unordered>("d");
    a->setEnabled(false); // the last moves into its place
    EXPECT_THAT(names<Unordered>(), ElementsAre("d", "b", "c"));
    a->setEnabled(true);
    EXPECT_THAT(names<Unordered>(), ElementsAre("d", "b", "c", "a"));
    // The list is d, b, c, a here, so a, the last one, takes d's slot at the front.
    d->gameObject().SetActive(false);
    EXPECT_THAT(names<Unordered>(), ElementsAre("a", "b", "c"));

    auto* first = add<Joined>("first");
    auto* second = add<Joined>("second");
    add<Joined>("third");
    first->setEnabled(false); // the others keep their order
    EXPECT_THAT(names<Joined>(), ElementsAre("second", "third"));
    first->setEnabled(true);
    // Destroy takes effect at the end of a frame, so the list is read after step(). Re-enabling
    // had put first behind third, and without second that leaves third, first.
    GameObject::Destroy(&second->gameObject());
    step();
    EXPECT_THAT(names<Joined>(), ElementsAre("third", "first"));
}

TEST_F(InstanceRegistryTest, AVisitSkipsThoseDisabledOrDestroyedOnTheWayAndNotThoseJoiningMeanwhile) {
    auto* a = add<Unordered>("a");
    auto* b = add<Unordered>("b");
    add<Unordered>("c");
    add<Unordered>("d");
    std::vector<std::string> visited;
    Unordered::Instances::ForEachLive([&](Unordered& u) {
        visited.push_back(u.name());
        // The changes are made once, during a's turn: b and c leave before their turns come, while
        // e joins the list but is not visited in this round.
        if (&u != a) return;
        b->setEnabled(false);
        world().destroyWhere([](const GameObject& o) { return o.name() == "c"; }); // gone at once
        add<Unordered>("e");
    });
    EXPECT_THAT(visited, ElementsAre("a", "d"));
    EXPECT_THAT(names<Unordered>(), ElementsAre("a", "d", "e"));
}

} // namespace
} // namespace vt::test
