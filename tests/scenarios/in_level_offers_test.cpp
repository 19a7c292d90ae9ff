/*
 * Takes the revive, coin and fuel offers through the game's own buttons, with and without a
 * rewarded video, and then lets the autopilot answer them during a drive. The first fixture uses
 * scripted ads, where each deliver() moves the mediation on, so a test decides when a video loads,
 * plays and pays. The autopilot fixture installs the local house ads instead, which run on their
 * own with short times. Both play city level 9 and bring on the revive by setting its clock almost
 * to zero.
 */
#include "engine/core/time.h"
#include "engine/services/local/local_ad_mediation.h"
#include "engine/services/local/local_service_settings.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/autoplay/autopilot.h"
#include "game/core/save_data.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace vantorra::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

const std::string kRevive = "/Canvas/TapToWatch";
const std::string kReviveButton = "/Canvas/TapToWatch/Card/TapToReviveImage";
const std::string kNoThanks = "/Canvas/TapToWatch/Card/ReviveNoThanksBtn";
const std::string kFailed = "/Canvas/levelFailedPanel";
const std::string kCashButton = "/Canvas/GamePlayPanel/CashOfferBtn";
const std::string kFuelButton = "/Canvas/GamePlayPanel/UIGrp/watchVideoBtn/Button";
// The coin and fuel offers ask for consent in this one popup and later show their result in it;
// the revive button starts its video without asking.
const std::string kYes = "/PopupPanel/Popup/Frame/YesButton";
const std::string kPopup = "/PopupPanel/Popup";
const std::string kPopupTitle = "/PopupPanel/Popup/Frame/Title";
const std::string kPopupText = "/PopupPanel/Popup/Frame/Description";

// The revive, coin and fuel offers through their buttons in a real city level (city 9 has a
// clock that fails the level when it runs out).
class InLevelOffersTest : public RealSceneTest {
protected:
    void SetUp() override {
        loadLevel(1, 9);
        startDriving();
    }
    void readyRewardedVideo() {
        for (int i = 0; i < 3; ++i)
            services().ads().deliver();
        ASSERT_TRUE(AdsManager::Instance()->isRewardedVideoAdLoaded());
    }
    // Affects the loads from here on; a video that is already loaded can still be shown.
    void noVideoAnyMore() { services().ads().scriptLoads(vt::AdFormat::Rewarded, "NoFill"); }
    // The video is shown and watched to its end.
    void watchVideo() {
        services().ads().deliver();
        services().ads().deliver();
    }
    // The faces are children of the button, picked by position: 1 while it waits for a video, 2
    // when none came, 3 once the reward is granted. Face 0 is back beside face 2 after a failed
    // wait. Reordering the children in the scene would break these checks.
    bool faceShown(const std::string& button, int face) {
        return find(button)->transform().GetChild(face)->gameObject().activeSelf();
    }
    void runOutOfTime() {
        // 0.05 s left runs out within the 0.2 s that follow, so the offer opens through the
        // clock's own time-up.
        gm().clock().setTimeLeft(0.05f);
        runFor(0.2);
        ASSERT_TRUE(shown(kRevive));
    }
};

TEST_F(InLevelOffersTest, AWatchedReviveGivesSixtySecondsAndTheTimeUpCanComeOnceMore) {
    readyRewardedVideo();
    runOutOfTime();
    press(kReviveButton);
    EXPECT_FALSE(find(kReviveButton)->GetComponent<vt::Button>()->interactable());
    watchVideo();
    runFor(0.1);
    EXPECT_FALSE(shown(kRevive));
    EXPECT_NEAR(gm().clock().timeLeft(), 60, 0.2);
    EXPECT_EQ(textOf("/Canvas/GamePlayPanel/TimeBox/crntTime").substr(0, 3), "00:") << "59 seconds and on";
    EXPECT_TRUE(faceShown(kReviveButton, 3));
    // The ring that ran down during the offer is full again, ready for the second one.
    EXPECT_FLOAT_EQ(find(kReviveButton)->GetComponent<vt::Image>()->fillAmount(), 1);
    // kHud ends in the slash that child names are added to; without it the path names the
    // controls' own object.
    EXPECT_TRUE(shown(kHud.substr(0, kHud.size() - 1))) << "the controls are back";

    gm().clock().setTimeLeft(0.05f);
    runFor(0.2);
    EXPECT_TRUE(shown(kRevive)) << "the time-up fires once more";
    EXPECT_FALSE(shown(kFailed));
}

TEST_F(InLevelOffersTest, WithoutAVideoTheReviveSaysSoAndTheCountdownFailsTheLevel) {
    runOutOfTime();
    press(kReviveButton);
    EXPECT_TRUE(faceShown(kReviveButton, 2));
    EXPECT_TRUE(find(kReviveButton)->GetComponent<vt::Button>()->interactable());
    EXPECT_EQ(services().ads().count("show rewarded"), 0);
    // Outlasts the offer's countdown, so the failure comes from doing nothing further.
    runFor(7);
    EXPECT_TRUE(shown(kFailed));
}

TEST_F(InLevelOffersTest, TwoCoinVideosGrantTwoThousandCoinsAndAMissingVideoRestoresTheButton) {
    readyRewardedVideo();
    const int cash = SaveData::Instance->TotalCash;
    for (int i = 0; i < 2; ++i) {
        press(kCashButton);
        ASSERT_TRUE(shown(kPopup)) << "consent first";
        // Opening the popup must not start a video: on the first pass none has been shown yet, on
        // the second only the first pass's.
        EXPECT_EQ(services().ads().count("show rewarded"), i);
        press(kYes);
        // Scripted before the second video is watched, so that the load after it already fails and
        // the third press below finds no video.
        if (i == 1) noVideoAnyMore(); // the video after this one will not come
        watchVideo();
        services().ads().deliver(); // the next load
    }
    EXPECT_EQ(SaveData::Instance->TotalCash, cash + 2000);
    EXPECT_TRUE(faceShown(kCashButton, 3));
    EXPECT_EQ(textOf("/Canvas/GamePlayPanel/CoinBox/TotalScore"), std::to_string(cash + 2000));
    EXPECT_EQ(textOf(kPopupTitle), "CONGRATULATION !");
    EXPECT_EQ(textOf(kPopupText), "You have earned a bundle of 1000 coin");

    press(kCashButton);
    press(kYes);
    EXPECT_TRUE(faceShown(kCashButton, 1)) << "waiting for a video";
    vt::Time::setTimeScale(0);
    // 110 steps of 0.05 s make 5.5 s, just over the 5 s the ad front waits. The wait has to end
    // although the time scale is 0, because it counts real time.
    step(110, 0.05);
    EXPECT_TRUE(faceShown(kCashButton, 0));
    EXPECT_FALSE(faceShown(kCashButton, 1));
    EXPECT_TRUE(faceShown(kCashButton, 2));
    EXPECT_TRUE(find(kCashButton)->GetComponent<vt::Button>()->interactable());
    EXPECT_EQ(SaveData::Instance->TotalCash, cash + 2000);
}

TEST_F(InLevelOffersTest, AWatchedFuelVideoFillsTheTankAndHidesTheFuelButton) {
    readyRewardedVideo();
    int refuelled = 0;
    vt::Connection c = gm().refuelOffer().refuelled.connect([&] { ++refuelled; });
    find("/Canvas/GamePlayPanel/UIGrp/watchVideoBtn")->SetActive(true); // as a low tank shows it
    press(kFuelButton);
    press(kYes);
    // Consent alone grants nothing; the signal may come only after the video has been watched.
    EXPECT_EQ(refuelled, 0) << "the grant waits for the reward";
    watchVideo();
    EXPECT_EQ(refuelled, 1);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel/UIGrp/watchVideoBtn"));
    EXPECT_EQ(textOf(kPopupText), "The fuel tank of your bus is fully stocked.");
}

TEST_F(InLevelOffersTest, AnOfferAnsweredAfterItsSceneIsGoneTouchesNothing) {
    press(kCashButton);
    press(kYes); // no video yet: the front waits 5 s of real time
    ASSERT_TRUE(faceShown(kCashButton, 1));
    ASSERT_TRUE(engine().scenes().loadNow(3)); // the level is left meanwhile
    step();
    vt::Time::setTimeScale(0);
    // 120 steps of 0.05 s are 6 s, so the 5 s wait runs out after the button it would have updated
    // is gone. The only thing left to check is that no error was logged.
    step(120, 0.05);
    EXPECT_EQ(errors(), "");
}

// The autopilot on the local house ads (quick ones): with offers accepted a level whose time ran
// out is revived once through the real button, and refused the second time.
class AutopilotOffersTest : public RealSceneTest {
protected:
    void SetUp() override {
        // The short times are in place before the mediation is created, so it starts up and loads
        // with them.
        vt::LocalServiceSettings settings;
        settings.ads.initialiseSeconds = 0;
        settings.ads.loadSeconds = 0.1f;
        settings.ads.rewardedSeconds = 0.5f;
        vt::LocalServiceSettings::Set(settings);
        vt::Services::Install(std::make_unique<vt::LocalAdMediation>());
    }
    // The settings outlive the test, so the short times are dropped here and do not reach later
    // ones.
    void TearDown() override { vt::LocalServiceSettings::Reload(); }

    // Drives the level with the autopilot for at most 3600 frames and returns the lines it noted.
    std::vector<std::string> drive(bool acceptOffers) {
        std::vector<std::string> notes;
        loadLevel(1, 9);
        Autopilot pilot([&](const std::string& line) { notes.push_back(line); }, acceptOffers);
        int timeUps = 0;
        for (int frame = 0; frame < 30 * 120 && !pilot.finished(); ++frame) {
            step();
            pilot.update();
            // The clock runs out twice: once early in the drive, once after a revive.
            if (frame == 30 * 5 || (timeUps == 1 && gm().clock().timeLeft() > 30)) {
                gm().clock().setTimeLeft(0.05f);
                ++timeUps;
            }
        }
        return notes;
    }
    static int count(const std::vector<std::string>& notes, const std::string& what) {
        return static_cast<int>(std::count_if(notes.begin(), notes.end(), [&](const std::string& n) {
            return n.find(what) != std::string::npos;
        }));
    }
};

TEST_F(AutopilotOffersTest, AcceptedOffersReviveATimedLevelOnce) {
    const std::vector<std::string> notes = drive(true);
    // Two time-ups, two answers: the first revive is taken, the second refused, and the level then
    // fails.
    EXPECT_EQ(count(notes, "revive offer taken"), 1);
    EXPECT_EQ(count(notes, "revive offer refused"), 1);
    EXPECT_EQ(count(notes, "coin offer taken"), 1);
    EXPECT_THAT(notes, Contains(HasSubstr("level failed")));
}

TEST_F(AutopilotOffersTest, DeclinedOffersRefuseTheRevive) {
    const std::vector<std::string> notes = drive(false);
    EXPECT_EQ(count(notes, "revive offer taken"), 0);
    // One refusal, because the clock is never refilled for a second time-up.
    EXPECT_EQ(count(notes, "revive offer refused"), 1);
    EXPECT_EQ(count(notes, "coin offer taken"), 0);
    EXPECT_THAT(notes, Contains(HasSubstr("level failed")));
}

} // namespace
} // namespace vantorra::test
