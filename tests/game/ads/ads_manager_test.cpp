#include "engine/services/local/local_ad_mediation.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "tests/support/game_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using vt::AdFormat;

// An ad front over the scripted mediation, started on the first frame.
class AdsManagerTest : public GameTest {
protected:
    void start() {
        front_ = makeObject("Ads")->AddComponent<AdsManager>();
        step();
    }
    // The mediation reports itself initialised, then the loads the front asked for.
    void initialise() {
        mediation().deliver();
        mediation().deliver();
    }
    void offerRewardedVideo() {
        front_->ShowRewardedAd([this] { ++grants_; }, [this] { ++waits_; }, [this] { ++failures_; });
    }
    vt::test::ScriptedAdMediation& mediation() { return services().ads(); }

    AdsManager* front_ = nullptr;
    int grants_ = 0, waits_ = 0, failures_ = 0;
};

TEST_F(AdsManagerTest, StartsTheMediationAndSetsUpEveryFormatOnceItIsInitialised) {
    start();
    EXPECT_THAT(mediation().calls(), ElementsAre("initialise vantorra"));
    mediation().clearCalls();
    mediation().deliver();
    EXPECT_THAT(mediation().calls(),
                ElementsAre("setConsent", "setUpFormat interstitial vantorra-interstitial",
                            "load interstitial", "setUpFormat banner vantorra-banner",
                            "setUpFormat medium_rectangle vantorra-medium-rectangle",
                            "setUpFormat rewarded vantorra-rewarded", "load rewarded"));
    EXPECT_TRUE(mediation().consent.hasUserConsent);
    EXPECT_FALSE(front_->isRewardedVideoAdLoaded());
    mediation().deliver();
    EXPECT_TRUE(front_->isRewardedVideoAdLoaded());
}

TEST_F(AdsManagerTest, ForwardsTheBannerRequestsAndShowsAnInterstitialOnlyWhenOneIsLoaded) {
    start();
    front_->ShowInterstitialMediation();
    EXPECT_EQ(mediation().count("show interstitial"), 0) << "nothing loaded yet";
    initialise();
    mediation().clearCalls();
    front_->ShowBannerAd();
    front_->HideBannerAd();
    front_->ShowReactBanner();
    front_->HideReactBanner();
    front_->ShowInterstitialMediation();
    EXPECT_THAT(mediation().calls(), ElementsAre("show banner", "hide banner", "show medium_rectangle",
                                                 "hide medium_rectangle", "show interstitial"));
    mediation().deliver();
    EXPECT_EQ(mediation().calls().back(), "load interstitial") << "a closed interstitial is replaced";
}

TEST_F(AdsManagerTest, TheTwoTryRewardedFormGrantsWithTheRewardOrReportsThatNoVideoIsThere) {
    start();
    offerRewardedVideo();
    EXPECT_EQ(failures_, 1) << "no video before the mediation is initialised";
    EXPECT_EQ(mediation().count("load rewarded"), 1);

    initialise();
    offerRewardedVideo();
    EXPECT_EQ(mediation().calls().back(), "show rewarded");
    EXPECT_EQ(grants_, 0) << "the grant waits for the reward";
    mediation().deliver();
    EXPECT_EQ(grants_, 1);
    EXPECT_EQ(mediation().calls().back(), "load rewarded") << "the next video is requested";

    mediation().deliver();
    mediation().scriptReward(false);
    offerRewardedVideo();
    mediation().deliver();
    EXPECT_EQ(grants_, 1) << "a video closed early grants nothing";
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(waits_, 0);
}

TEST_F(AdsManagerTest, TheOneTryFormRequestsAVideoWhenNoneIsLoaded) {
    start();
    front_->ShowRewardedAd([this] { ++grants_; });
    EXPECT_EQ(mediation().calls().back(), "load rewarded");
    initialise();
    front_->ShowRewardedAd([this] { ++grants_; });
    mediation().deliver();
    EXPECT_EQ(grants_, 1);
}

TEST_F(AdsManagerTest, LogsEventsToAnalyticsAndTitledEventsToAttribution) {
    start();
    front_->LogEvent("MainMenu");
    front_->LogAttributionEvent("scene", "MainMenu");
    ASSERT_EQ(services().analytics().events().size(), 1u);
    EXPECT_EQ(services().analytics().events()[0].name, "MainMenu");
    EXPECT_TRUE(services().analytics().events()[0].parameters.empty());
    ASSERT_EQ(services().attribution().events().size(), 1u);
    EXPECT_EQ(services().attribution().events()[0].name, "scene");
    EXPECT_THAT(services().attribution().events()[0].values, ElementsAre(Pair("scene", "MainMenu")));
}

TEST_F(AdsManagerTest, OnTheLocalMediationARewardedOfferIsGrantedOnTheNextFrame) {
    vt::Services::Install(std::make_unique<vt::LocalAdMediation>());
    start();
    step(2); // initialised, then every format loaded
    ASSERT_TRUE(front_->isRewardedVideoAdLoaded());
    offerRewardedVideo();
    EXPECT_EQ(grants_, 0);
    step();
    EXPECT_EQ(grants_, 1);
    step();
    EXPECT_TRUE(front_->isRewardedVideoAdLoaded()) << "the next video is loaded";
    EXPECT_EQ(failures_, 0);
}

} // namespace
} // namespace vantorra::test
