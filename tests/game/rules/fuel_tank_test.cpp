/*
 * Tests how fuel burns, warns, runs out and is refilled in a loaded city level. The gauge image's
 * fill amount stands for the tank, from 0 to 1: tests lower it by driving or set it directly, then
 * let the fuel object's watch react to it. Refills come from a can, from coins at a station or
 * from a video reward, and are read back from the gauge, the panels and the saved cash. Panels and
 * messages run on timers, so many checks first let game time pass with runFor.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/save_data.h"
#include "game/rules/patrol_pump.h"
#include "game/rules/re_fill.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {

namespace {

class FuelTest : public GameplayTest {
protected:
    // The level is loaded first because the widgets hang under its canvas, and they are assigned
    // before driving starts. The panels begin hidden, so a later shown check proves that the code
    // under test opened them. Filling the gauge last gives each test a full tank.
    void SetUp() override {
        loadLevel(1, 3);
        vt::GameObject* canvas = find("/Canvas");
        gauge = makeObject("FuelFill", canvas)->AddComponent<vt::Image>();
        gm().fuelImage = gauge;
        gm().RefuelText = makeObject("RefuelText", canvas);
        gm().RefillCashPanel = makeObject("RefillCashPanel", canvas);
        gm().RefillSuccessfulPnl = makeObject("RefillSuccessfulPnl", canvas);
        gm().RefuelCompleted = makeObject("RefuelCompleted", canvas);
        gm().NotEnoughCashText = makeObject("NotEnoughCash", canvas)->AddComponent<vt::Text>();
        for (auto* object :
             {gm().RefuelText.get(), gm().RefillCashPanel.get(), gm().RefillSuccessfulPnl.get(),
              gm().RefuelCompleted.get(), gm().watchVideoBtn.get()})
            object->SetActive(false);
        startDriving();
        gauge->setFillAmount(1);
    }

    // Drives at a steady speed for the seconds, one physics step at a time, as the controller does.
    void drive(float seconds, float kmh = 60) {
        // Adding 0.5 rounds to the nearest step: if 0.6 / 0.02 lands just under 30 in float, a
        // bare cast would lose a step. The loop calls burn and watch directly and runs no frames
        // itself, so messages on a timer need runFor.
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            bus().setSpeed(kmh);
            gm().fuel().burn(kStep);
            gm().fuel().watch();
        }
    }

    // The station needs its effect object because it is switched off while stations are blocked
    // and on again when they re-arm. The caller destroys the station if a later one must not meet
    // it.
    PatrolPump* makeStation(const char* name) {
        vt::GameObject* station = makeObject(name);
        auto* pump = station->AddComponent<PatrolPump>();
        pump->refillPartical = makeObject("Effect", station);
        return pump;
    }

    // Counts the log lines that read exactly "level fail", so a test can tell one failure from a
    // repeated one.
    int failures() const {
        int n = 0;
        for (const vt::LogLine& line : log().lines())
            n += line.text == "level fail";
        return n;
    }

    static constexpr float kStep = 0.02f;
    vt::Image* gauge = nullptr;
};

TEST_F(FuelTest, DrivingDrainsTheTankAndWarnsOnceAtThirtyPercentAfterEachFill) {
    drive(10, 5);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1) << "crawling at 5 km/h burns nothing";

    // A full tank lasts 290 s at 60 km/h, so after 202.5 s about 0.302 is left, just above the
    // warning limit of 0.3.
    drive(202.5f);
    EXPECT_NEAR(gauge->fillAmount(), 1 - 202.5f / 290, 1e-3);
    EXPECT_FALSE(shown("/Canvas/RefuelText"));
    EXPECT_TRUE(gm().fuel().warningArmed());

    drive(0.6f); // past 203 s: 1 - 203/290 = 0.3
    EXPECT_FALSE(gm().fuel().warningArmed());
    EXPECT_EQ(gauge->color, (vt::Color{0.85f, 0.20f, 0.17f, 1})) << "the gauge turns red";
    EXPECT_TRUE(shown("/Canvas/RefuelText"));
    EXPECT_TRUE(gm().watchVideoBtn->activeSelf());

    // The message is timed by frames, which drive does not run, so runFor has to pass its 3 s. The
    // 5 s of driving after that keeps the tank below the limit and shows that the spent warning
    // stays quiet.
    runFor(3.2);
    EXPECT_FALSE(shown("/Canvas/RefuelText")) << "the message shows for 3 s";
    drive(5);
    EXPECT_FALSE(shown("/Canvas/RefuelText")) << "and only once per fill";

    SoundManager* sounds = gm().SoundsManager.get();
    ASSERT_NE(sounds, nullptr);
    // The refill sound plays as a one-shot on DoorSounds, so the source and the clip have to be in
    // place before the can is used for the count to reach 1.
    sounds->DoorSounds = makeObject("DoorSounds")->AddComponent<vt::AudioSource>();
    sounds->RefuelFx = vt::Asset<vt::AudioClip>(vt::AudioClip::Create("fuel", 1.5));
    gm().fuel().fillFromCan();
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1);
    EXPECT_EQ(sounds->DoorSounds->oneShotCount(), 1) << "the fuel is heard running in";
    EXPECT_FALSE(gm().watchVideoBtn->activeSelf());
    // From a full tank, 204 s leave 1 - 204/290, about 0.297, which is below the limit again.
    drive(204);
    EXPECT_TRUE(shown("/Canvas/RefuelText")) << "a refilled tank warns again";
}

TEST_F(FuelTest, AnEmptyTankFailsTheLevelOnceAndNeverAfterCompletion) {
    // The tank is empty after 290 s, so the last 5 s call watch on an empty tank about 250 times.
    // With the extra call below, the failure must still be logged once, and the gauge must stop at
    // 0.
    drive(295);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
    gm().fuel().watch();
    EXPECT_EQ(failures(), 1) << "it fails once";
}

TEST_F(FuelTest, AnEmptyTankAfterTheLastStopDoesNotFail) {
    // Completing the level comes first: the same empty gauge that fails a running level must then
    // be ignored.
    gm().flow().completeLevel();
    gauge->setFillAmount(0);
    gm().fuel().watch();
    EXPECT_EQ(failures(), 0);
}

TEST_F(FuelTest, TheRefillCostsTwoHundredCoinsAndIsRefusedBelow) {
    struct Case {
        int coins;
        bool fills;
        int left;
    };
    // A balance of exactly 200 pays and leaves 0, while 199 is refused and stays untouched. The
    // last case follows the refusal, so it also shows that a refused refill does not block a later
    // one.
    for (const Case c : {Case{200, true, 0}, Case{199, false, 199}, Case{1000, true, 800}}) {
        gauge->setFillAmount(0.25f);
        SaveData::Instance->TotalCash = c.coins;
        PatrolPump* pump = makeStation("Station");
        pump->Intract(3, true);
        ASSERT_TRUE(shown("/Canvas/RefillCashPanel"));
        gm().RefillOnCash();
        EXPECT_EQ(SaveData::Instance->TotalCash, c.left) << c.coins;
        EXPECT_FLOAT_EQ(gauge->fillAmount(), c.fills ? 1.0f : 0.25f) << c.coins;
        EXPECT_EQ(shown("/Canvas/RefillCashPanel"), !c.fills) << "a refused refill keeps the pop-up open";
        EXPECT_EQ(gm().NotEnoughCashText->text(), c.fills ? "" : "Not enough cash");
        if (c.fills) {
            EXPECT_EQ(gm().TotalScore->text(), std::to_string(c.left));
            EXPECT_TRUE(shown("/Canvas/RefillSuccessfulPnl"));
            // The success panel gives way to the completed notice after 2 s, so both are checked
            // just past that moment.
            runFor(2.1);
            EXPECT_FALSE(shown("/Canvas/RefillSuccessfulPnl"));
            EXPECT_TRUE(shown("/Canvas/RefuelCompleted"));
        } else {
            runFor(3.1);
            EXPECT_EQ(gm().NotEnoughCashText->text(), "") << "the message clears after 3 s";
            gm().CloseRefuelPopUp();
        }
        // Closing the pop-up blocks the stations for 10 s. Without this wait the next pass would
        // find its new station blocked and the assert on the cash panel would stop the test.
        runFor(10.1); // the stations re-arm
        vt::GameObject::Destroy(&pump->gameObject());
        step();
    }
}

TEST_F(FuelTest, AStationTouchedWithinTenSecondsOfAClosedPopupDoesNothing) {
    PatrolPump* first = makeStation("Station1");
    PatrolPump* second = makeStation("Station2");
    step();
    // The second argument is true for driving in and false for driving out; the first matches the
    // loaded city level.
    first->Intract(3, true);
    EXPECT_TRUE(shown("/Canvas/RefillCashPanel"));
    EXPECT_FALSE(first->refillPartical->activeSelf());
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp"));
    gm().CloseRefuelPopUp();
    EXPECT_FALSE(shown("/Canvas/RefillCashPanel"));
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/UIGrp"));

    // The block is shared: closing the first station's pop-up also holds back the second. At 9.8 s
    // both are still blocked, and 0.4 s later, at 10.2 s, the effect is back and the second
    // station opens.
    runFor(9.8);
    second->Intract(3, true);
    EXPECT_FALSE(shown("/Canvas/RefillCashPanel")) << "the stations are still blocked";
    first->Intract(3, false);
    EXPECT_FALSE(shown("/Canvas/RefillCashPanel")) << "nor does driving out of the first reopen it";

    runFor(0.4);
    EXPECT_TRUE(first->refillPartical->activeSelf());
    second->Intract(3, true);
    EXPECT_TRUE(shown("/Canvas/RefillCashPanel"));
}

TEST_F(FuelTest, TheVideoFillsTheTankFromTheStationPopup) {
    gauge->setFillAmount(0.2f);
    // Watching at 0.2 uses up the low-fuel warning before the fill, so the check on messageArmed
    // below looks at the state the fill leaves behind.
    gm().fuel().watch();
    makeStation("Station")->Intract(3, true);
    gm().GiveRefuelReward();
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1);
    EXPECT_FALSE(shown("/Canvas/RefillCashPanel"));
    EXPECT_TRUE(shown("/Canvas/RefillSuccessfulPnl"));
    EXPECT_TRUE(gm().fuel().messageArmed());
    runFor(2.1);
    EXPECT_TRUE(shown("/Canvas/GamePlayPanel/UIGrp"));
}

TEST_F(FuelTest, AFuelCanFillsTheTankOnceAndIsGone) {
    gauge->setFillAmount(0.1f);
    gm().fuel().watch();
    vt::GameObject* can = makeObject("FuelCan");
    auto* refill = can->AddComponent<ReFill>();
    refill->Intract(3, true);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1);
    EXPECT_TRUE(gm().fuel().warningArmed());
    EXPECT_TRUE(shown("/Canvas/RefuelCompleted"));
    // The can is removed by the next step, so the lookup by path has to come after it. The refill
    // itself is already visible on the gauge before that.
    step();
    EXPECT_EQ(vt::GameObject::Find("/FuelCan"), nullptr);
}

} // namespace
} // namespace vantorra::test
