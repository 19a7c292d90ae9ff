/*
 * Checks that GlobalManager keeps a single holder in the scene, whether Instance() creates it or
 * finds one already there.
 */
#include "game/core/global_manager.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra {
namespace {

using GlobalManagerTest = test::GameTest;

TEST_F(GlobalManagerTest, InstanceCreatesTheHolderOnceAndASecondOneRemovesItself) {
    GlobalManager* holder = GlobalManager::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name(), "GlobalManager");
    EXPECT_EQ(holder->videoReward, VideoReward::none);
    EXPECT_EQ(GlobalManager::Instance(), holder);

    vt::GameObject* second = makeObject("Another");
    second->AddComponent<GlobalManager>();
    // The extra component gives way during this step and takes its whole object with it.
    step();
    EXPECT_TRUE(vt::GameObject::Find("GlobalManager"));
    EXPECT_FALSE(vt::GameObject::Find("Another"));
    EXPECT_EQ(GlobalManager::Instance(), holder);
}

TEST_F(GlobalManagerTest, InstanceFindsAHolderAlreadyInTheScene) {
    auto* existing = makeObject("Holder")->AddComponent<GlobalManager>();
    // Forgetting the cached pointer forces Instance() to search the scene before it creates
    // anything.
    GlobalManager::instance = nullptr;
    EXPECT_EQ(GlobalManager::Instance(), existing);
    EXPECT_FALSE(vt::GameObject::Find("GlobalManager"));
}

} // namespace
} // namespace vantorra
