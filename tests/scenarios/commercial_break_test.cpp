/*
 * Follows the timed ad break of a city level from its tick counter to the interstitial and back,
 * then interrupts it with a pause, with a bus stop and with no rewarded video loaded. SetUp gets a
 * video loaded first, because the counter moves only while one is ready. The tests then advance
 * game time with untilBreak and runFor and read the counter, the canvas objects and the ad
 * service's record of calls.
 */
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/commercial_break.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

const std::string kPanel = "/Canvas/AdBreakPanel";
const std::string kDisc = "/Canvas/AdBreakDisc";
const std::string kControls = "/Canvas/GamePlayPanel/UIGrp";

// The timed break of a real city level, with a break every 3 ticks of 1 s.
class CommercialBreakTest : public RealSceneTest {
protected:
    void SetUp() override {
        loadLevel(1, 3);
        startDriving();
        for (int i = 0; i < 3; ++i)
            services().ads().deliver();
        ASSERT_TRUE(AdsManager::Instance()->isRewardedVideoAdLoaded());
        // The counter returns to adDelay when a break is cancelled, and count holds the ticks
        // still to go, so setting both starts a full wait.
        cb().adDelay = 3;
        cb().count = 3;
    }
    CommercialBreak& cb() { return *gm().commercialBreak; }
    float farClip() { return gm().hud().activeCamera()->farClipPlane; }
    int interstitialsShown() { return services().ads().count("show interstitial"); }
    // Runs until the countdown panel shows; returns the seconds it took.
    double untilBreak() {
        const double from = vt::Time::timeAsDouble();
        // The 20 s limit ends the loop when no break comes; the result is then about 20, which
        // fails the bounds it is compared with.
        while (!shown(kPanel) && vt::Time::timeAsDouble() - from < 20)
            step(1, 0.02);
        return vt::Time::timeAsDouble() - from;
    }
};

TEST_F(CommercialBreakTest, CountsDownCoversTheScreenShowsTheInterstitialAndRestoresTheView) {
    const float far = farClip();
    const double ticks = untilBreak();
    EXPECT_NEAR(ticks, 2, 0.15) << "a tick at once, then one a second";
    EXPECT_EQ(textOf(kPanel + "/WaitText"), "5 ");
    runFor(2.3);
    EXPECT_EQ(textOf(kPanel + "/WaitText"), "3 ");
    runFor(4.2); // 0 shown at 5 s, the disc at 6 s
    EXPECT_TRUE(shown(kDisc));
    EXPECT_FALSE(shown(kControls)) << "the display steps aside for the break";
    // 6.5 s have passed since the panel came. This makes it 7.8 s, just short of the 8 s at which
    // the black ends, and the next 0.5 s goes past it.
    runFor(1.3);
    EXPECT_EQ(interstitialsShown(), 0) << "2 s of black first";
    runFor(0.5);
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_TRUE(log().contains("ad"));
    runFor(0.25);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_TRUE(shown(kControls));
    EXPECT_EQ(farClip(), far);
    EXPECT_GE(cb().count, 2) << "counting again from the beginning";
}

TEST_F(CommercialBreakTest, PausingDuringTheCountdownRestoresTheViewAndTheNextBreakNeedsEveryTick) {
    untilBreak();
    runFor(1.5);
    ASSERT_TRUE(shown(kPanel));
    gm().OnClickPause();
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(shown(kDisc));
    EXPECT_EQ(cb().count, 3);
    gm().OnClickResume();
    const double again = untilBreak();
    // Three ticks take 2 s if the first comes at once and 3 s if it comes a second later; both are
    // accepted.
    EXPECT_GE(again, 2) << "the counter started again from the beginning";
    EXPECT_LE(again, 3.1);
    EXPECT_EQ(interstitialsShown(), 1) << "the pause's own, not the cancelled break's";
}

TEST_F(CommercialBreakTest, AStopDuringTheCountdownEndsItAndAStopWhileCountingHoldsTheCounter) {
    untilBreak();
    cb().stopCommertialAd(false, true); // the bus reaches a stop
    EXPECT_FALSE(shown(kPanel));
    // Longer than a whole break, so a countdown that was still running would have shown its ad by
    // now.
    runFor(10);
    EXPECT_EQ(interstitialsShown(), 0);
    EXPECT_EQ(cb().count, 3) << "held during the stop";
    cb().stopCommertialAd(true, false); // back on the road
    runFor(1.5);
    const int left = cb().count;
    EXPECT_LT(left, 3);
    cb().stopCommertialAd(false, true);
    runFor(5);
    EXPECT_EQ(cb().count, left) << "held where it was";
    cb().stopCommertialAd(true, false);
    // At one tick a second the remaining ticks fit into this time, and the 5 s countdown keeps the
    // panel up when it is checked.
    runFor(left + 0.5);
    EXPECT_TRUE(shown(kPanel));
}

TEST_F(CommercialBreakTest, WithoutARewardedVideoTheCounterStandsStill) {
    services().ads().scriptLoads(vt::AdFormat::Rewarded, "NoFill");
    // Uses up the loaded video; the load that follows answers NoFill, so none is ready.
    AdsManager::Instance()->ShowRewardedAd([] {});
    services().ads().deliver();
    services().ads().deliver();
    ASSERT_FALSE(AdsManager::Instance()->isRewardedVideoAdLoaded());
    runFor(8);
    EXPECT_EQ(cb().count, 3);
    EXPECT_FALSE(shown(kPanel));
}

} // namespace
} // namespace vantorra::test
