/*
 * Checks the level countdown in two ways: the static functions Format, Tick and Advance on plain
 * values, then whole levels run through the GameplayTest fixture. The level tests load a level,
 * confirm it or start driving, let time pass with runFor and read gm().clock() and the shown
 * texts. Session flags such as TimeBomb and ExtraTime are written straight into GameManager to
 * play the part of game events. Those writes and setTimeLeft come after loadLevel, because loading
 * sets the clock and clears session flags such as TimeBomb.
 */
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/level_timer.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

const char* kTimeText = "/Canvas/GamePlayPanel/LevelTimeText";

TEST(LevelTimerFormat, MinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The fraction is cut off, not rounded: 599.9 s is 9 minutes and 59.9 s, so "09:59" and not
    // "10:00". Minutes do not roll over into hours, so 6000 s reads "100:00".
    for (Case c : {Case{0, "00:00"}, Case{0.9f, "00:00"}, Case{1, "00:01"}, Case{60, "01:00"},
                   Case{75.5f, "01:15"}, Case{599.9f, "09:59"}, Case{6000, "100:00"}})
        EXPECT_EQ(LevelTimer::Format(c.seconds), c.text) << c.seconds;
}

TEST(LevelTimerTick, StopsAtZero) {
    EXPECT_FLOAT_EQ(LevelTimer::Tick(0.01f, 0.02f), 0);
    EXPECT_FLOAT_EQ(LevelTimer::Tick(0, 0.02f), 0);
    // Only a step that would cross zero is clamped. A time that is already negative comes back as
    // it was, not raised to 0.
    EXPECT_FLOAT_EQ(LevelTimer::Tick(-1, 0.02f), -1);
    EXPECT_FLOAT_EQ(LevelTimer::Tick(1, 0.25f), 0.75f);
}

// One step of 0.5 s from 10 s: each clock runs only through its own gate.
TEST(LevelTimerAdvance, EachClockKindRunsByItsOwnGate) {
    struct Case {
        ClockKind clock;
        bool timeBomb, startTimer;
        int okStartLevel;
        float time;
        bool timerText;
    };
    // Confirm looks only at okStartLevel, Engine only at startTimer and Bomb only at timeBomb; the
    // rows set the other flags to show that they have no effect. Fixed gives 1 whatever came in,
    // and None leaves the 10 alone.
    const Case cases[] = {
        {ClockKind::Confirm, false, false, 0, 10, false}, {ClockKind::Confirm, false, false, 1, 9.5f, false},
        {ClockKind::Confirm, true, true, 0, 10, false},   {ClockKind::Engine, false, false, 1, 10, false},
        {ClockKind::Engine, false, true, 0, 9.5f, false}, {ClockKind::Bomb, false, true, 1, 10, false},
        {ClockKind::Bomb, true, false, 0, 9.5f, true},    {ClockKind::Fixed, false, false, 0, 1, false},
        {ClockKind::Fixed, true, true, 1, 1, false},      {ClockKind::None, true, true, 1, 10, false},
    };
    for (const Case& c : cases) {
        // The flags are the last three digits of the trace, so a number ending in 101 means
        // timeBomb set, startTimer clear and okStartLevel 1.
        SCOPED_TRACE(static_cast<int>(c.clock) * 1000 + c.timeBomb * 100 + c.startTimer * 10 +
                     c.okStartLevel);
        TimerStep step =
            LevelTimer::Advance(10, false, {c.clock, c.timeBomb, c.startTimer, c.okStartLevel, 0.5f});
        EXPECT_FLOAT_EQ(step.levelTime, c.time);
        EXPECT_EQ(step.showTimerText, c.timerText);
        EXPECT_EQ(step.firstBombNotice, c.timerText) << "the notice comes with the first armed step";
    }
    // The second argument says that the notice was already shown. The same armed step from the
    // table above then gives no notice.
    EXPECT_FALSE(LevelTimer::Advance(10, true, {ClockKind::Bomb, true, false, 0, 0.5f}).firstBombNotice)
        << "once shown, never again";
}

TEST_F(GameplayTest, TheLevelTimeTableIsReadWithTheCityLevelInEveryMode) {
    struct Case {
        int mode, level, cityLevel;
        float time;
    };
    // The time follows the saved city level, not the level being played: mode 2 level 2 with city
    // level 14 gets 480, the same as city 14 itself.
    for (Case c : {Case{1, 9, 9, 380}, Case{1, 14, 14, 480}, Case{1, 15, 15, 240}, Case{1, 16, 16, 300},
                   Case{1, 20, 20, 75}, Case{1, 3, 3, 200}, Case{2, 2, 14, 480}, Case{4, 2, 9, 380}}) {
        SCOPED_TRACE(c.mode * 100 + c.level);
        // Written before loadLevel, since the starting time is already fixed when loading returns.
        SaveData::Instance->Mode1_LastSelectedLevel = c.cityLevel;
        loadLevel(c.mode, c.level);
        EXPECT_FLOAT_EQ(gm().clock().timeLeft(), c.time);
    }
}

TEST_F(GameplayTest, OnlyTheCityModesClockRunsAfterConfirming) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        SaveData::Instance->Mode1_LastSelectedLevel = 14;
        loadLevel(mode, 14);
        runFor(2);
        EXPECT_FLOAT_EQ(gm().clock().timeLeft(), 480) << "nothing counts before the description is confirmed";
        press("/Canvas/LevelDescription/OKButton");
        // Four seconds have passed by now, but only the two after OK may count: 478 for the city
        // and not 476. The other mode keeps the full 480.
        runFor(2);
        if (mode == 1)
            EXPECT_NEAR(gm().clock().timeLeft(), 478, 0.1);
        else
            EXPECT_FLOAT_EQ(gm().clock().timeLeft(), 480);
    }
}

TEST_F(GameplayTest, CityLevel18ShowsOneSecondAndNeverRunsOut) {
    loadLevel(1, 18);
    startDriving();
    runFor(10);
    // The clock is held at 1 for all ten seconds, so it never reaches the zero that would open the
    // revive offer.
    EXPECT_FLOAT_EQ(gm().clock().timeLeft(), 1);
    EXPECT_EQ(textOf(kTimeText), "00:01");
    EXPECT_FALSE(shown("/Canvas/TapToWatch"));
}

TEST_F(GameplayTest, CityLevel20CountsOnlyWhileTheBombIsArmedAndNoticesOnce) {
    loadLevel(1, 20);
    startDriving();
    runFor(3);
    EXPECT_FLOAT_EQ(gm().clock().timeLeft(), 75);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/TimerText"));

    // Setting the flag arms the bomb. The three seconds driven before do not count, so one armed
    // second leaves 74 of 75.
    GameManager::Instance().TimeBomb = true;
    runFor(1);
    EXPECT_NEAR(gm().clock().timeLeft(), 74, 0.1);
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/TimerText"));
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/BombNotice"));
    runFor(3);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/BombNotice"));

    GameManager::Instance().TimeBomb = false; // served: defused
    runFor(1);
    // Read after a disarmed second and compared with a reading one second later; equal values show
    // that the clock stands still.
    float stopped = gm().clock().timeLeft();
    runFor(1);
    EXPECT_FLOAT_EQ(gm().clock().timeLeft(), stopped);
    // Arming the bomb again in the same level lets the clock run but must not bring the notice
    // back.
    GameManager::Instance().TimeBomb = true;
    runFor(1);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/BombNotice"));
}

TEST_F(GameplayTest, CityLevels15And16CountFromTheEngineStart) {
    for (int level : {15, 16}) {
        SCOPED_TRACE(level);
        loadLevel(1, level);
        // Taken from the clock itself, so the checks below hold for both levels although their
        // limits differ.
        float full = gm().clock().timeLeft();
        press("/Canvas/LevelDescription/OKButton");
        runFor(2);
        EXPECT_FLOAT_EQ(gm().clock().timeLeft(), full) << "confirming alone does not start these countdowns";
        press("/Canvas/GamePlayPanel/UIGrp/EngineButton/Button");
        runFor(0.9);
        EXPECT_FLOAT_EQ(gm().clock().timeLeft(), full) << "the drive begins after the button's delay";
        // Three seconds after the press about two have been counted, which puts the button's delay
        // near one second; the tolerance of 0.15 covers the steps around it.
        runFor(2.1);
        EXPECT_TRUE(GameManager::Instance().StartTimer);
        EXPECT_NEAR(gm().clock().timeLeft(), full - 2, 0.15);
    }
}

TEST_F(GameplayTest, TimeUpStopsAtZeroOffersAReviveAndAGrantedReviveShowsOneMinute) {
    loadLevel(1, 9);
    startDriving();
    gm().clock().setTimeLeft(0.5f);
    runFor(1);
    EXPECT_FLOAT_EQ(gm().clock().timeLeft(), 0);
    EXPECT_EQ(textOf(kTimeText), "00:00");
    EXPECT_TRUE(shown("/Canvas/TapToWatch"));
    EXPECT_FALSE(shown("/Canvas/TapToWatch/NoThanks"));
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp"));
    // The two flags swap roles: while the offer is open, reviveStarted is true and reviveArmed
    // false, and the grant below turns both round.
    EXPECT_FALSE(gm().clock().reviveArmed());
    EXPECT_TRUE(gm().clock().reviveStarted());

    // ExtraTime is a request that the game uses up: it clears the flag and adds 60 s to the 0
    // left.
    GameManager::Instance().ExtraTime = true; // the revive video was watched
    runFor(0.1);
    EXPECT_FALSE(GameManager::Instance().ExtraTime);
    EXPECT_TRUE(gm().clock().reviveArmed());
    EXPECT_FALSE(gm().clock().reviveStarted());
    EXPECT_NEAR(gm().clock().timeLeft(), 60, 0.2);
    // An offer left alone fails the level within about seven seconds, as the test further down
    // shows, so ten seconds without the panel prove that the offer has ended.
    runFor(10);
    EXPECT_FALSE(shown("/Canvas/LevelFailed")) << "the granted revive stopped the countdown";
}

TEST_F(GameplayTest, AGrantedReviveShowsOneMinuteOnTheNextStep) {
    loadLevel(1, 14);
    startDriving();
    gm().clock().setTimeLeft(0);
    GameManager::Instance().ExtraTime = true;
    step(1, 0.021); // one physics step: the minute is added after this step's display
    EXPECT_EQ(textOf(kTimeText), "00:00");
    step(1, 0.021);
    // Since Format cuts the fraction, "01:00" also shows that nothing was counted off before the
    // display; 59.98 would read "00:59".
    EXPECT_EQ(textOf(kTimeText), "01:00");
}

TEST_F(GameplayTest, AReviveLeftAloneEndsInTheFailurePanel) {
    loadLevel(1, 16);
    startDriving();
    gm().clock().setTimeLeft(0.1f);
    // Counted from here, the offer is open by 0.5 s, the refusal button is still hidden at 4.5 s
    // and shown at 5.5 s, and the level has failed by 7 s.
    runFor(0.5);
    ASSERT_TRUE(shown("/Canvas/TapToWatch"));
    runFor(4);
    EXPECT_FALSE(shown("/Canvas/TapToWatch/NoThanks"));
    runFor(1);
    EXPECT_TRUE(shown("/Canvas/TapToWatch/NoThanks")) << "shown once the ring is at about a quarter";
    runFor(1.5);
    EXPECT_FALSE(shown("/Canvas/TapToWatch"));
    EXPECT_TRUE(shown("/Canvas/LevelFailed"));
    EXPECT_FLOAT_EQ(vt::Time::timeScale(), 0.000001f);
    EXPECT_TRUE(GameManager::Instance().isLevelFinished);
    // City failures are logged with the prefix "Level", while city starts use "CityLevel".
    EXPECT_EQ(services().analytics().eventNames().back(), "Level16Failed");
}

TEST_F(GameplayTest, UntimedLevelsNeverOfferARevive) {
    loadLevel(1, 3);
    startDriving();
    // This level has a clock that runs down to 0 like the others; what it lacks is the offer at
    // the end.
    gm().clock().setTimeLeft(0.1f);
    runFor(1);
    EXPECT_FLOAT_EQ(gm().clock().timeLeft(), 0);
    EXPECT_FALSE(shown("/Canvas/TapToWatch"));
}

} // namespace
} // namespace vantorra::test
