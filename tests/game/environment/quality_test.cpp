/*
 * Checks how a quality level is chosen and what follows from it: the level from the memory size,
 * the drawing size from the level, and the traffic and NPC budgets. The fixture fills in the
 * script on an inactive object and switches it on last, so start-up sees the test's values. A
 * level forced for the run beats the stored player choice, which beats the machine's own level,
 * and slow frames lower that last one by a single step. The final test stands apart and covers
 * timed disabling under a changed time scale.
 */
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "game/environment/auto_disable.h"
#include "game/environment/game_resolution_manager.h"
#include "game/environment/quality_setting_script.h"
#include "game/gameplay/game_manager_u.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace vantorra::test {
namespace {

class QualityTest : public GameTest {
protected:
    QualityTest() : GameTest(VT_TEST_DATA_DIR "/content") {}

    // With testmode on, the passed level stands. With it off the start-up choice replaces it: the
    // player-choice test passes 3 and reads back 1.
    QualitySettingScript& chooser(bool testmode, int level) {
        vt::GameObject* object = makeObject("QualitySettings");
        object->SetActive(false);
        auto* q = object->AddComponent<QualitySettingScript>();
        q->testmode = testmode;
        q->QualityLevel = level;
        object->SetActive(true);
        return *q;
    }
};

TEST(QualityLevels, MemoryThresholdsSortTheMachine) {
    // The pairs bracket each threshold: 2499 MB still gives 0 and 2500 gives 1, so a limit belongs
    // to the higher level.
    const std::pair<int, int> cases[] = {{0, 0},    {2499, 0}, {2500, 1}, {3699, 1},
                                         {3700, 2}, {5699, 2}, {5700, 3}, {32000, 3}};
    for (auto [megabytes, level] : cases)
        EXPECT_EQ(QualitySettingScript::LevelForMemory(megabytes), level) << megabytes << " MB";
}

TEST(QualityLevels, BelowTheTopLevelTheGameDrawsAtThreeQuartersOfEachSide) {
    for (int level : {0, 1, 2})
        EXPECT_EQ(GameResolutionManager::ScaledSize(1080, 2400, level), std::make_pair(810, 1800)) << level;
    EXPECT_EQ(GameResolutionManager::ScaledSize(1080, 2400, 3), std::make_pair(1080, 2400));
    // Integer division of each quarter, as for odd sizes.
    EXPECT_EQ(GameResolutionManager::ScaledSize(1281, 721, 0), std::make_pair(320 + 640, 180 + 360));
}

TEST_F(QualityTest, TestModeWithAnUnknownLevelTakesTheTopBudgets) {
    QualitySettingScript& q = chooser(true, 5);
    EXPECT_EQ(q.QualityLevel, 5) << "the scene's level stands";
    EXPECT_EQ(q.MaxTraffic, q.Q3Max);
    EXPECT_EQ(q.defaultTraffic, q.Q3Default);
    EXPECT_EQ(q.NpcDensity, 15);
}

TEST_F(QualityTest, ThePlayersChoiceWinsOverTheMachineAndIsKept) {
    // The key holds the level plus one, so the 2 written here means level 1.
    vt::Preferences::SetInt(QualitySettingScript::kOverrideKey, 1 + 1);
    QualitySettingScript& q = chooser(false, 3);
    EXPECT_EQ(q.QualityLevel, 1);
    EXPECT_EQ(q.MaxTraffic, q.Q1Max);
    EXPECT_EQ(q.NpcDensity, 10);
    // The running script takes the new choice at once, without being restarted.
    QualitySettingScript::SetPlayerChoice(0);
    EXPECT_EQ(q.QualityLevel, 0);
    EXPECT_EQ(QualitySettingScript::PlayerChoice(), 0) << "stored for the next run";
    QualitySettingScript::SetPlayerChoice(-1);
    EXPECT_EQ(QualitySettingScript::PlayerChoice(), -1) << "back to automatic";
}

TEST_F(QualityTest, ALevelFixedForTheRunWinsOverThePlayersChoiceAndSlowFramesWithoutStoringIt) {
    // The forced level is static and would outlive this test, so the destructor clears it
    // whichever way the function is left.
    struct Lift {
        ~Lift() { QualitySettingScript::ForceForRun(std::nullopt); }
    } lift;
    // The stored choice is level 0, so a result of 3 shows that the forced level won.
    vt::Preferences::SetInt(QualitySettingScript::kOverrideKey, 0 + 1);
    QualitySettingScript::ForceForRun(3);
    QualitySettingScript& q = chooser(false, 3);
    EXPECT_EQ(q.QualityLevel, 3);
    EXPECT_EQ(q.MaxTraffic, q.Q3Max);
    EXPECT_EQ(q.defaultTraffic, q.Q3Default);
    EXPECT_EQ(q.NpcDensity, 15);
    step(QualitySettingScript::kMeasuredFrames * 2, 1.0 / 12.0);
    EXPECT_EQ(q.QualityLevel, 3) << "slow frames do not lower a fixed level";
    QualitySettingScript::SetPlayerChoice(1);
    EXPECT_EQ(q.QualityLevel, 3) << "a choice made meanwhile waits for a run without the fixed level";
    EXPECT_EQ(QualitySettingScript::PlayerChoice(), 1) << "but is stored";
}

TEST_F(QualityTest, SlowFirstFramesLowerTheLevelOnceAndFastOnesKeepIt) {
    QualitySettingScript& q = chooser(false, 3);
    const int chosen = q.QualityLevel;
    // Without a forced or stored level the result depends on the machine running the test, so
    // expectations are relative to it.
    if (chosen == 0) GTEST_SKIP() << "this machine is at the lowest level already";
    step(QualitySettingScript::kMeasuredFrames + 5, 1.0 / 30.0);
    EXPECT_EQ(q.QualityLevel, chosen) << "30 frames a second are fast enough";
}

TEST_F(QualityTest, SlowFramesLowerTheLevelByOne) {
    QualitySettingScript& q = chooser(false, 3);
    const int chosen = q.QualityLevel;
    if (chosen == 0) GTEST_SKIP() << "this machine is at the lowest level already";
    // Two full measuring spans of slow frames would show a second lowering if there were one.
    step(QualitySettingScript::kMeasuredFrames * 2, 1.0 / 12.0);
    EXPECT_EQ(q.QualityLevel, chosen - 1) << "lowered once, not once per slow stretch";
}

TEST_F(QualityTest, AnUnscaledAutoDisableEndsOnTimeWhileTheGameIsPaused) {
    for (bool unscaled : {true, false}) {
        vt::GameObject* effect = makeObject(unscaled ? "Unscaled" : "Scaled");
        effect->SetActive(false);
        auto* a = effect->AddComponent<AutoDisable>();
        a->time_ = 1;
        a->unscaleTime = unscaled;
        // The scale is set before activation, so the whole delay runs under it.
        vt::Time::setTimeScale(GameManagerU::ZeroTime);
        effect->SetActive(true);
        step(45);
        EXPECT_EQ(effect->activeSelf(), !unscaled) << (unscaled ? "real seconds run on" : "game time halts");
        // The time scale is global and has to be put back for the next pass and for later tests.
        vt::Time::setTimeScale(1);
    }
}

} // namespace
} // namespace vantorra::test
