/*
 * Checks the session record GameManager: one shared instance, its starting values, and a scaling
 * helper. The record outlives a test, so the first test resets it before reading defaults.
 */
#include "game/core/game_manager.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra {
namespace {

TEST(GameManager, IsOneRecordWithTheSessionDefaults) {
    test::ResetGameRecords();
    GameManager& first = GameManager::Instance();
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_EQ(first.CurrentLevel, 1);
    // Two separate fields that differ only in the case of one letter and start at different
    // values.
    EXPECT_EQ(first.currentCamera, 1);
    EXPECT_EQ(first.CurrentCamera, 0);
    EXPECT_TRUE(first.ExtraInstructions);
    EXPECT_EQ(first.CurrentModeSelected, 0);
    EXPECT_FALSE(first.Initialized);
    EXPECT_EQ(first.CurrentPlayer, 1);
    EXPECT_EQ(first.CoinValue, 1);
    EXPECT_EQ(first.StatementTime, 30.0f);
    EXPECT_EQ(first.GameStatus, "");

    first.Initialized = true;
    test::ResetGameRecords();
    EXPECT_FALSE(GameManager::Instance().Initialized);
}

TEST(GameManager, RespectiveValueScalesByAShare) {
    // The result is the plain product: 0.5 with 20 gives 10.
    const struct {
        float actual, share, expected;
    } cases[] = {{1.0f, 50.0f, 50.0f}, {0.5f, 20.0f, 10.0f}, {0.0f, 80.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GameManager::GetRespactiveValue(c.actual, c.share), c.expected);
}

} // namespace
} // namespace vantorra
