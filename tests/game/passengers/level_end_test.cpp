/*
 * Plays levels to their end and checks what is left behind: panels, unlocked levels, cash, save
 * writes, logged events, time scale and the next scene. Completion is reached by driving through
 * both stops or by calling LevelComp directly, and failure by calling showLevelFailed or by
 * letting the clock and then the revive ring run out. The tests set and read the shared SaveData
 * and GameManager instances, so the order of setting a value, loading and checking matters.
 */
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/save_data.h"
#include "game/passengers/bus_stop.h"
#include "tests/game/passengers/stops_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantorra::test {

using ::testing::ElementsAreArray;
using ::testing::Pair;

namespace {

// Both members refer into SaveData, so assigning through them changes the save itself. The record
// is valid only as long as that instance and its list are.
struct ModeRecord {
    std::vector<int>& unlocked;
    int& lastSelected;
};

// SaveData and its lists must exist before the call, as the pointers are dereferenced here. Any
// number other than 1 to 3 gives the record of mode 4.
ModeRecord RecordOf(int mode) {
    SaveData& p = *SaveData::Instance;
    switch (mode) {
    case 1:
        return {*p.Mode1_UnlockedLevel, p.Mode1_LastSelectedLevel};
    case 2:
        return {*p.Mode2_UnlockedLevel, p.Mode2_LastSelectedLevel};
    case 3:
        return {*p.Mode3_UnlockedLevel, p.Mode3_LastSelectedLevel};
    default:
        return {*p.Mode4_UnlockedLevel, p.Mode4_LastSelectedLevel};
    }
}

} // namespace

class LevelEndTest : public StopsTest {
protected:
    // Plays both stops; returns when the last stop scene has run out.
    void completeThroughTheLastStop() {
        serveFirstStop();
        driveIntoStop(2);
        runFor(stop(2)->GetComponent<BusStop>()->duration + 0.1);
        // A failed ASSERT returns from this helper only, so the calling test would still go on
        // with its own checks.
        ASSERT_TRUE(gm().flow().levelComplete());
    }
};

struct CompletionCase {
    const char* name;
    int mode;
    int level;
    std::vector<int> unlockedBefore;
    std::vector<int> unlockedAfter;
    int lastSelectedAfter;
    const char* event;
};

class CompletionTest : public LevelEndTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, UnlocksAdvancesLogsAndWritesTwice) {
    const CompletionCase& c = GetParam();
    RecordOf(c.mode).unlocked = c.unlockedBefore;
    loadStops(c.mode, c.level);
    completeThroughTheLastStop();
    // Taken after the ride, so writes made while loading and serving the stops are left out of the
    // difference checked below.
    const int writesBefore = saveWrites();
    EXPECT_TRUE(GameManager::Instance().isLevelFinished);
    EXPECT_FALSE(bus()->activeSelf());
    // The checks at 2.7 s and 3.1 s lie on either side of the wait, so a frame more or less does
    // not change the result.
    runFor(2.7);
    EXPECT_FALSE(shown("/Canvas/LevelComplete")) << "3 s of real time first";
    runFor(0.4);
    EXPECT_TRUE(shown("/Canvas/LevelComplete"));
    EXPECT_THAT(RecordOf(c.mode).unlocked, ElementsAreArray(c.unlockedAfter));
    EXPECT_EQ(RecordOf(c.mode).lastSelected, c.lastSelectedAfter);
    EXPECT_EQ(saveWrites() - writesBefore, 2) << "once in the unlock step, once at the end";
    EXPECT_EQ(services().analytics().eventNames().back(), c.event);
    EXPECT_EQ(services().attribution().titledValues().back().second, c.event);
}

// City5 adds level 6 and selects it. The replay already has 6, so the list gains no duplicate, yet
// 6 is still selected. City20 turns {20, 1} into a sorted {1, 20, 21}, but the selection is 20,
// the level just played; Highway10 likewise unlocks 11 and selects 10.
INSTANTIATE_TEST_SUITE_P(
    Levels, CompletionTest,
    ::testing::Values(
        CompletionCase{"City5", 1, 5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, 6, "CityLevel5Completed"},
        CompletionCase{
            "City5Replayed", 1, 5, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, 6, "CityLevel5Completed"},
        CompletionCase{"City20", 1, 20, {20, 1}, {1, 20, 21}, 20, "CityLevel20Completed"},
        CompletionCase{"Highway10", 2, 10, {1, 10}, {1, 10, 11}, 10, "HighwayLevel10Completed"},
        CompletionCase{"OffRoad3", 4, 3, {1, 2, 3}, {1, 2, 3, 4}, 4, "OffRoadLevel3Completed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, CityLevel16PaysItsBonusWithTheCompletionPanel) {
    loadStops(1, 16);
    const int before = SaveData::Instance->TotalCash;
    completeThroughTheLastStop();
    // Nothing is paid when the last stop ends; the bonus arrives only with the delayed completion.
    EXPECT_EQ(SaveData::Instance->TotalCash, before);
    runFor(3.1);
    EXPECT_EQ(SaveData::Instance->TotalCash, before + 45000);
}

TEST_F(LevelEndTest, LevelCompCompletesAtOnceAndShowsTheArrivalTimeOnLevel16) {
    loadStops(1, 16);
    const int before = SaveData::Instance->TotalCash;
    // With 100 s left the flow reports an arrival time of 200 s, so the two add up to 300. The
    // text shows the 100 s as 01:40.
    gm().clock().setTimeLeft(100);
    gm().LevelComp();
    EXPECT_TRUE(shown("/Canvas/LevelComplete"));
    EXPECT_EQ(SaveData::Instance->TotalCash, before + 45000);
    EXPECT_TRUE(shown("/Canvas/EarlyArrival"));
    EXPECT_TRUE(shown("/Canvas/TotalTime"));
    EXPECT_FLOAT_EQ(gm().flow().arrivalTime(), 200);
    EXPECT_FLOAT_EQ(gm().flow().arrivalTimeLeft(), 100);
    EXPECT_EQ(textOf("/Canvas/ArrivalTimeText"), "01:40");
    // The event has no City prefix here, unlike the CityLevel names logged when the level is
    // completed through its stops.
    EXPECT_EQ(services().analytics().eventNames().back(), "Level16Completed");
    EXPECT_TRUE(bus()->activeSelf()) << "the direct path leaves the bus and the session flag alone";
    EXPECT_FALSE(GameManager::Instance().isLevelFinished);
    EXPECT_EQ(SaveData::Instance->Mode1_LastSelectedLevel, 17);
}

// The title is the event's text up to the level number: HighwayLevel5Failed is sent under
// HighwayLevel.
struct FailureCase {
    int mode;
    int level;
    const char* event;
    const char* title;
};

class FailureTest : public LevelEndTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, FreezesShowsThePanelAndLogsTheModesEvent) {
    const FailureCase& c = GetParam();
    loadStops(c.mode, c.level);
    if (ModeOf(c.mode) != Mode::Race) startDriving(); // the race has no description to confirm
    gm().showLevelFailed();
    EXPECT_TRUE(shown("/Canvas/LevelFailed"));
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel"));
    EXPECT_FALSE(bus()->activeSelf());
    // The freeze is a very small scale and not zero, so code that compares the scale with exactly
    // 0 would not recognise it.
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.000001f);
    EXPECT_TRUE(GameManager::Instance().isLevelFinished);
    EXPECT_EQ(services().analytics().eventNames().back(), c.event);
    EXPECT_THAT(services().attribution().titledValues().back(), Pair(c.title, c.event));
    EXPECT_TRUE(log().contains(vt::LogLevel::Error, "level fail"));
    runFor(5);
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.000001f) << "until a scene loads or an offer resumes play";
}

INSTANTIATE_TEST_SUITE_P(Modes, FailureTest,
                         ::testing::Values(FailureCase{1, 5, "Level5Failed", "Level"},
                                           FailureCase{2, 5, "HighwayLevel5Failed", "HighwayLevel"},
                                           FailureCase{3, 2, "MultiplayerLevel2Failed", "MultiplayerLevel"},
                                           FailureCase{4, 7, "OffRoadLevel7Failed", "OffRoadLevel"}));

TEST_F(LevelEndTest, RestartOnCityLevel1PlaysTheIntroSceneAgain) {
    loadStops(1, 1);
    startDriving();
    gm().showLevelFailed();
    // Set to 1 first, so the 0 read after the restart proves that the restart cleared it.
    GameManager::Instance().OkStartLevel = 1;
    gm().OnClickRestart();
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 1);
    EXPECT_EQ(GameManager::Instance().OkStartLevel, 0);
    step();
    EXPECT_EQ(vt::SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_NE(find("/IntroMarker"), nullptr);
}

TEST_F(LevelEndTest, HomeAndNextLoadTheMenuOnceWithTheirReturnRequests) {
    loadStops(1, 3);
    completeThroughTheLastStop();
    gm().OnClickHome();
    gm().OnClickHome();
    EXPECT_EQ(GameManager::Instance().isLevelSelection1, 1);
    // Home was pressed twice, so a count of one shows that the second press logged nothing.
    EXPECT_EQ(std::ranges::count(services().analytics().eventNames(), "Mode_1Levelno_3Home"), 1);
    EXPECT_THAT(services().attribution().titledValues().back(), Pair("Mode_", "Mode_1Levelno_3Home"));
    step();
    EXPECT_EQ(vt::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(LevelEndTest, NextReturnsToTheLevelListOnTheFirstPressOnly) {
    loadStops(1, 3);
    completeThroughTheLastStop();
    runFor(3.1);
    gm().OnClickNext();
    EXPECT_EQ(GameManager::Instance().isLevelSelection, 1);
    // Cleared by hand so that a second press which still acted would show up as a new 1.
    GameManager::Instance().isLevelSelection = 0;
    gm().OnClickNext();
    EXPECT_EQ(GameManager::Instance().isLevelSelection, 0) << "a second press does nothing more";
    step();
    EXPECT_EQ(vt::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(LevelEndTest, TheReviveCountdownFailsTheLevelAFifthOfASecondAfterTheRingEmpties) {
    loadStops(1, 9);
    startDriving();
    // The remaining 0.05 s runs out within the next 0.1 s, so the clock itself brings up the
    // offer.
    gm().clock().setTimeLeft(0.05f);
    runFor(0.1);
    ASSERT_TRUE(shown("/Canvas/TapToWatch"));
    auto* ring = find("/Canvas/TapToWatch/ReviveRing")->GetComponent<vt::Image>();
    double t = 0;
    // The 10 s limit ends the loop if the ring never empties. A full ring should take 1 / 0.17,
    // about 5.9 s; the tolerance of 0.2 s also covers any draining during the 0.1 s run above.
    while (ring->fillAmount() > 0 && t < 10) {
        step();
        t += 1.0 / 30;
    }
    EXPECT_NEAR(t, 1 / 0.17, 0.2) << "the ring drains at 0.17 per second";
    EXPECT_FALSE(shown("/Canvas/TapToWatch"));
    EXPECT_FALSE(shown("/Canvas/LevelFailed"));
    // Checked 0.15 s and 0.25 s after the ring empties, on either side of the 0.2 s delay.
    runFor(0.15);
    EXPECT_FALSE(shown("/Canvas/LevelFailed"));
    runFor(0.1);
    EXPECT_TRUE(shown("/Canvas/LevelFailed"));
}

} // namespace vantorra::test
