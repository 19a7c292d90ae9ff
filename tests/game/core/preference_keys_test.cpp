/*
 * Checks the text of the numbered preference keys and that values stored under them stay apart for
 * each number. Some reads use the literal key, so a change in how keys are spelled fails here
 * instead of losing stored settings.
 */
#include "engine/io/preferences.h"
#include "game/core/preference_keys.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace vantorra {
namespace {

using PreferenceKeysTest = test::GameTest;

TEST_F(PreferenceKeysTest, NumberedKeysArePrefixAndDecimalNumber) {
    EXPECT_EQ(PreferenceKeys::PlayerLock(0), "PlayerLock0");
    EXPECT_EQ(PreferenceKeys::PlayerLock(12), "PlayerLock12");
    EXPECT_EQ(PreferenceKeys::TempPlayer(3), "TempPlayer3");
    EXPECT_EQ(PreferenceKeys::xrotationOf(1), "xrotation1");
    EXPECT_EQ(PreferenceKeys::zaxisOf(10), "zaxis10");
}

TEST_F(PreferenceKeysTest, SeatAdjustmentsAreKeptPerBus) {
    vt::Preferences::SetFloat(PreferenceKeys::yaxisOf(0), 0.5f);
    vt::Preferences::SetFloat(PreferenceKeys::yaxisOf(2), 0.8f);
    EXPECT_TRUE(vt::Preferences::HasKey("yaxis2"));
    EXPECT_EQ(vt::Preferences::GetFloat("yaxis0"), 0.5f);
    EXPECT_EQ(vt::Preferences::GetFloat(PreferenceKeys::yaxisOf(2)), 0.8f);
    EXPECT_FALSE(vt::Preferences::HasKey(PreferenceKeys::yaxis)); // the default seat is another key
    // Nothing was stored under this key, so the read gives 0.
    EXPECT_EQ(vt::Preferences::GetFloat(PreferenceKeys::zaxisOf(2)), 0.0f);
}

} // namespace
} // namespace vantorra
