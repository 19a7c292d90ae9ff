#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "game/ads/ads_manager.h"
#include "game/core/preference_keys.h"
#include "tests/support/game_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;
using vt::AdFormat;

// An ad front over the scripted mediation, started on the first frame.
class AdsManagerTest : public GameTest {
protected:
    // The component is created and then given one frame, because its start-up work, including the
    // request to initialise the mediation, has to run before a test can deliver an answer.
    void start() {
        front_ = makeObject("Ads")->AddComponent<AdsManager>();
        step();
    }
    // The mediation reports itself initialised, then the loads the front asked for.
    void initialise() {
        // The two deliveries answer different things: the first completes the initialisation,
        // during which the front asks for its loads, and the second answers those loads. Anything
        // scripted for the first loads must therefore be set before this helper is called.
        start();
        mediation().deliver();
        mediation().deliver();
    }
    // Uses the form with three callbacks and counts each one, so a test can tell a granted reward,
    // a reported wait and a final failure apart, and can also see that none of them ran twice.
    void offerRewardedVideo() {
        front_->ShowRewardedAd([this] { ++grants_; }, [this] { ++waits_; }, [this] { ++failures_; });
    }
    // Game seconds until the front next asks for a load of `format`, frames of 0.05 s.
    double secondsUntilNextLoad(AdFormat format) {
        // Measures by watching the call count change from its present value, so loads made earlier
        // do not matter. The result is accurate to about a frame, hence the tolerance of 0.11 in
        // the callers. The limit of 100 lies above the longest expected delay of 64 but is counted
        // in game seconds, so the time scale must not be zero here.
        const std::string call = "load " + std::string(vt::ToString(format));
        const int before = mediation().count(call);
        const double from = vt::Time::timeAsDouble();
        while (mediation().count(call) == before && vt::Time::timeAsDouble() - from < 100)
            step(1, 0.05);
        return vt::Time::timeAsDouble() - from;
    }
    // Repeated names are kept, so the size of the result is the number of times the event was
    // sent.
    std::vector<std::string> analyticsNamed(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& n : services().analytics().eventNames())
            if (n == name) out.push_back(n);
        return out;
    }
    vt::test::ScriptedAdMediation& mediation() { return services().ads(); }
    vt::test::ScriptedAnalytics& analytics() { return services().analytics(); }
    vt::test::ScriptedAttribution& attribution() { return services().attribution(); }

    AdsManager* front_ = nullptr;
    int grants_ = 0, waits_ = 0, failures_ = 0;
};

// ElementsAre fixes the order as well as the content: consent comes before the first format is set
// up, and each format is set up before it is loaded. The two banner formats have no load call of
// their own here, while interstitial and rewarded are loaded explicitly.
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
    EXPECT_FALSE(mediation().consent.isAgeRestrictedUser);
    EXPECT_FALSE(mediation().consent.isDoNotSell);
    EXPECT_TRUE(log().contains("InitializePaidEvents"));
    EXPECT_EQ(analytics().dependencyChecks(), 1) << "the analytics start with the mediation";
}

// The front has started, but no answer has been delivered, so the mediation is still
// uninitialised. The recorded calls are cleared first to remove the initialise request; otherwise
// the check for an empty list would fail whatever the four requests did.
TEST_F(AdsManagerTest, RequestsBeforeTheMediationIsInitialisedShowNothingAndCountNothing) {
    start();
    mediation().clearCalls();
    front_->ShowBannerAd();
    front_->ShowReactBanner();
    front_->ShowInterstitialMediation();
    offerRewardedVideo();
    EXPECT_THAT(mediation().calls(), IsEmpty());
    EXPECT_FALSE(front_->isInterLoaded());
    EXPECT_EQ(waits_, 1) << "the rewarded request takes the not-ready path";
    EXPECT_TRUE(log().contains("No ad available"));
    EXPECT_EQ(AdsManager::Interstitial_count(), 0);
    EXPECT_EQ(AdsManager::Rewarded_count(), 0);
}

TEST_F(AdsManagerTest, InterstitialMilestonesAreLoggedAtTheFirstFifthAndTenthDisplayOnly) {
    initialise();
    std::vector<std::pair<int, std::string>> milestones;
    for (int shown = 1; shown <= 12; ++shown) {
        // Clearing the records in each pass ties a milestone to the display that caused it.
        // Without this, first_interstitial would be collected again in passes 2 to 12.
        attribution().clear();
        front_->ShowInterstitialMediation();
        mediation().deliver(); // displayed and hidden; the next load is requested
        mediation().deliver(); // loaded
        for (const auto& [title, value] : attribution().titledValues())
            if (value.find("_interstitial") != std::string::npos && value != "interstitial_shown_event")
                milestones.emplace_back(shown, value);
    }
    EXPECT_THAT(milestones, ElementsAre(Pair(1, "first_interstitial"), Pair(5, "fifth_interstitial"),
                                        Pair(10, "tenth_interstitial")));
    // Twelve displays give 24 shown events, since one is sent when the ad is displayed and another
    // when it is hidden.
    EXPECT_EQ(AdsManager::Interstitial_count(), 12);
    // Displayed: analytics only; hidden: both services.
    EXPECT_EQ(analyticsNamed("interstitial_shown_event").size(), 24u);
    EXPECT_EQ(vt::Preferences::GetInt(PreferenceKeys::Interstitial_count), 12) << "kept in the store";
}

// The delay doubles with each failure in a row, from 2 s up to a ceiling of 64 s. initialise()
// delivers failure 1, so the loop measures the delay after failures 1 to 7 and delivers failures 2
// to 8. That is why seven delays go with a retry count of 8 and eight failure events.
TEST_F(AdsManagerTest, LoadFailuresAreRetriedAfterGrowingDelaysInGameTimeAndASuccessStartsAgain) {
    mediation().scriptLoads(AdFormat::Interstitial, "NoFill");
    initialise(); // the first load has failed
    std::vector<double> delays;
    for (int failure = 1; failure <= 7; ++failure) {
        delays.push_back(secondsUntilNextLoad(AdFormat::Interstitial));
        mediation().deliver();
    }
    ASSERT_EQ(delays.size(), 7u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(delays[i], expected[i], 0.11) << "failure " << i + 1;
    EXPECT_EQ(front_->interstitialRetryAttempt, 8);
    EXPECT_EQ(analyticsNamed("Interstitial_ad_failed_to_load").size(), 8u);
    EXPECT_TRUE(log().contains("Interstitial failed to load with error code: NoFill"));

    // Without an error name the scripted loads succeed again. The retry still pending from failure
    // 8 has to be waited for before its answer can be delivered; that success sets the count to 0,
    // so the next failure is followed by 2 s instead of 64.
    mediation().scriptLoads(AdFormat::Interstitial);
    secondsUntilNextLoad(AdFormat::Interstitial);
    mediation().deliver();
    EXPECT_EQ(front_->interstitialRetryAttempt, 0);
    mediation().scriptLoads(AdFormat::Interstitial, "NoFill");
    front_->LoadInterstitial();
    mediation().deliver();
    EXPECT_NEAR(secondsUntilNextLoad(AdFormat::Interstitial), 2, 0.11) << "the series starts again";
}

TEST_F(AdsManagerTest, ARetryWaitsWhileTheGameIsFrozen) {
    mediation().scriptLoads(AdFormat::Rewarded, "NoFill");
    initialise();
    const int loads = mediation().count("load rewarded");
    // At time scale 0 the 90 frames last 9 s in real time but add no game time, so the 2 s retry
    // delay does not run down. Afterwards 45 frames of 0.05 s make 2.25 s, just past the delay.
    // The new load is never answered, so exactly one more is counted.
    vt::Time::setTimeScale(0);
    step(90, 0.1);
    EXPECT_EQ(mediation().count("load rewarded"), loads);
    vt::Time::setTimeScale(1);
    step(45, 0.05);
    EXPECT_EQ(mediation().count("load rewarded"), loads + 1);
}

// Only one delivery is made before the request, which leaves the first video still loading and
// forces the waiting path. The frames then bracket the wait: after 4 s nothing has been shown, and
// after 5.2 s the video has. Because the time scale is 0 throughout, a wait measured in game time
// would never end here.
TEST_F(AdsManagerTest, AVideoThatArrivesDuringTheWaitIsShownAndRewardsTheFirstCall) {
    start();
    mediation().deliver(); // initialised; the first loads are still under way
    offerRewardedVideo();
    EXPECT_EQ(waits_, 1);
    EXPECT_TRUE(log().contains("delay play"));
    mediation().deliver();     // the video arrives
    vt::Time::setTimeScale(0); // the wait runs in real time
    step(40, 0.1);
    EXPECT_EQ(mediation().count("show rewarded"), 0);
    step(12, 0.1);
    EXPECT_EQ(mediation().count("show rewarded"), 1);
    mediation().deliver();
    EXPECT_EQ(grants_, 1);
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(waits_, 1) << "the second try does not report waiting again";
    EXPECT_EQ(AdsManager::Rewarded_count(), 1);
}

// The 8 s of frames outlast the wait of about five seconds, so the second try has taken place and
// found no video. The single failure and the single event show that the first try reports only
// waiting.
TEST_F(AdsManagerTest, AVideoStillMissingAfterTheWaitFailsOnceWithOneEvent) {
    mediation().scriptLoads(AdFormat::Rewarded, "NoFill");
    initialise();
    offerRewardedVideo();
    step(160, 0.05); // 8 s
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(grants_, 0);
    EXPECT_EQ(analyticsNamed("rewarded_ad_failed_to_load").size(), 1u);
    EXPECT_THAT(attribution().titledValues(), Contains(Pair("Rewarded", "rewarded_ad_failed_to_load")));
}

TEST_F(AdsManagerTest, ARewardRunsTheStoredGrantAndLogsTheRewardEventsAndTheCount) {
    initialise();
    offerRewardedVideo();
    EXPECT_EQ(grants_, 0) << "the grant waits for the reward";
    // One delivery carries the video through its reward and its closing. The grant runs within it,
    // but the reward events are logged a moment later, so they are checked as absent first and as
    // present after another 0.3 s.
    mediation().deliver();
    EXPECT_EQ(grants_, 1);
    EXPECT_EQ(mediation().calls().back(), "load rewarded") << "the next video is requested";
    EXPECT_THAT(analytics().eventNames(), Not(Contains("rewarded_video_reward_recieved")));
    step(6, 0.05);
    EXPECT_THAT(analytics().eventNames(), Contains("rewarded_video_reward_recieved"));
    EXPECT_THAT(analytics().eventNames(), Contains("ad_rewarded_shown"));
    EXPECT_THAT(analytics().eventNames(), Contains("Rewarded_ad_displayed"));
    EXPECT_EQ(AdsManager::Rewarded_count(), 1);

    // The next video has to arrive before it can be offered. With the reward switched off it is
    // shown and closed without one, so both the grant and the rewarded count stay at 1.
    mediation().deliver();
    mediation().scriptReward(false);
    offerRewardedVideo();
    mediation().deliver();
    EXPECT_EQ(grants_, 1) << "a video closed early grants nothing";
    EXPECT_EQ(AdsManager::Rewarded_count(), 1);
}

// The form with one callback asks for a new load and gives up at once instead of waiting. The 10 s
// of frames are longer than the wait of the other form, so a hidden second try would have shown
// itself.
TEST_F(AdsManagerTest, TheOneTryFormLogsNoAdAvailableAndGrantsNothingWithoutAVideo) {
    mediation().scriptLoads(AdFormat::Rewarded, "NoFill");
    initialise();
    mediation().clearCalls();
    front_->ShowRewardedAd([this] { ++grants_; });
    EXPECT_THAT(mediation().calls(), ElementsAre("load rewarded"));
    EXPECT_TRUE(log().contains("No ad available"));
    step(200, 0.05);
    EXPECT_EQ(grants_, 0);
}

// The event count and the call count cover different spans. The analytics are never cleared, so
// they hold the load from initialise(), two reloads and one more, 4 in all; the calls were cleared
// after initialise(), which leaves 3.
TEST_F(AdsManagerTest, EachBannerLoadShowsTheStripBannerAndLogsOneEvent) {
    initialise();
    mediation().refresh(AdFormat::Banner);
    mediation().refresh(AdFormat::Banner);
    mediation().clearCalls();
    attribution().clear();
    mediation().deliver();
    // The first load was delivered by initialise(); these are the two reloads and one more.
    mediation().refresh(AdFormat::Banner);
    mediation().deliver();
    EXPECT_EQ(analyticsNamed("banner_shown_event").size(), 4u);
    EXPECT_EQ(mediation().count("show banner"), 3);

    mediation().clearCalls();
    mediation().refresh(AdFormat::MediumRectangle);
    mediation().deliver();
    EXPECT_THAT(mediation().calls(), ElementsAre("show banner")) << "the medium rectangle stays hidden";
    EXPECT_THAT(attribution().titledValues(), Contains(Pair("ReactBanner", "Reactbanner_shown_event")));
}

// The 10 s of frames let the front send both events by itself. Calling AppInstalled() again then
// stands for a later run: the stored installedapp entry is already 1, and only the launch event
// goes out.
TEST_F(AdsManagerTest, TheInstallEventIsSentOnceAndTheLaunchEventEveryRun) {
    initialise();
    attribution().clear();
    step(200, 0.05); // 10 s
    EXPECT_THAT(attribution().titledValues(),
                ElementsAre(Pair("af_app_install", "app_installed"), Pair("af_app_launch", "app_launch")));
    attribution().clear();
    front_->AppInstalled();
    EXPECT_THAT(attribution().titledValues(), ElementsAre(Pair("af_app_launch", "app_launch")));
    EXPECT_EQ(vt::Preferences::GetInt(PreferenceKeys::installedapp), 1);
}

TEST_F(AdsManagerTest, ARevenuePaidSendsTheImpressionWithItsSixParametersAndOneRevenueRecord) {
    mediation().scriptRevenue(0.0123);
    initialise();
    analytics().clear();
    offerRewardedVideo();
    mediation().deliver();
    const auto& events = analytics().events();
    auto impression =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "ad_impression"; });
    // The search returns the end of the list when nothing matches, so this must stop the test
    // before the iterator is used. The name check below also fixes the positions that the later
    // value checks rely on: index 1 is ad_source and index 4 is value.
    ASSERT_NE(impression, events.end());
    std::vector<std::string> names;
    for (const vt::AnalyticsParameter& p : impression->parameters)
        names.push_back(p.name);
    EXPECT_THAT(names,
                ElementsAre("ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"));
    EXPECT_EQ(std::get<std::string>(impression->parameters[1].value), "scripted");
    EXPECT_EQ(std::get<std::string>(impression->parameters[2].value), "vantorra-rewarded");
    EXPECT_EQ(std::get<std::string>(impression->parameters[3].value), "rewarded");
    EXPECT_DOUBLE_EQ(std::get<double>(impression->parameters[4].value), 0.0123);
    EXPECT_EQ(std::get<std::string>(impression->parameters[5].value), "USD");
    ASSERT_EQ(attribution().revenues().size(), 1u);
    const vt::AdRevenueRecord& record = attribution().revenues()[0];
    EXPECT_DOUBLE_EQ(record.revenue, 0.0123);
    EXPECT_EQ(record.currency, "USD");
    EXPECT_EQ(record.networkName, "scripted");
    EXPECT_THAT(record.extra, ElementsAre(Pair("ad_type", "rewarded")));
}

// The flag has to be set before the front wakes, so the component is added to an inactive object
// and activated afterwards. The lengths are enough to show the replacement: the normal unit
// vantorra-interstitial has 21 characters, not 16.
TEST_F(AdsManagerTest, TestAdsReplaceTheUnitsAtCreation) {
    vt::GameObject* object = makeObject("Ads");
    object->SetActive(false);
    AdsManager* front = object->AddComponent<AdsManager>();
    front->IsShowTestAds = true;
    object->SetActive(true);
    EXPECT_EQ(front->InterstitialAdUnitId.size(), 16u);
    EXPECT_EQ(front->ReactAdUnitId.size(), 14u);
}

// The remote values: registered defaults, one fetch, the values copied into the entries.
class RemoteValuesTest : public AdsManagerTest {
protected:
    // Leaves the mediation initialised but the analytics check unanswered. A test can still script
    // the fetch, and must then call analytics().deliver() to have the defaults registered and the
    // fetch started.
    void SetUp() override {
        vt::GameObject* object = makeObject("Ads");
        object->SetActive(false);
        front_ = object->AddComponent<AdsManager>();
        front_->ShowDebugLogs = true;
        front_->FloatValues = {{"speed", 1, 1}};
        front_->StringValues = {{"greeting", "hi", "hi"}};
        front_->BoleanValues = {{"snow", false, false}};
        object->SetActive(true);
        step();
        mediation().deliver();
    }
};

// The three answers depend on each other: the analytics delivery registers one default per entry
// and starts the fetch, and the remote delivery copies the values. The fetched set leaves out
// greeting on purpose.
TEST_F(RemoteValuesTest, DefaultsAreRegisteredAndAFetchedValueReachesItsEntry) {
    services().remoteConfig().scriptFetch(vt::FetchOutcome::Fetched, {{"speed", 2.5}, {"snow", true}});
    analytics().deliver();
    EXPECT_EQ(services().remoteConfig().defaults().size(), 3u);
    EXPECT_EQ(services().remoteConfig().fetches(), 1);
    services().remoteConfig().deliver();
    EXPECT_FLOAT_EQ(front_->FloatValues[0].value, 2.5f);
    EXPECT_EQ(front_->StringValues[0].value, "hi") << "a key the source lacks keeps its default";
    EXPECT_TRUE(front_->BoleanValues[0].value);
    EXPECT_TRUE(log().contains("Fetch completed successfully!"));
    EXPECT_TRUE(log().contains("Remote data loaded and ready"));
}

TEST_F(RemoteValuesTest, ThrottledFailedAndPendingFetchesAreOnlyLogged) {
    const std::pair<vt::FetchOutcome, const char*> cases[] = {
        {vt::FetchOutcome::Throttled, "Fetch throttled until "},
        {vt::FetchOutcome::Failed, "Fetch failed for unknown reason"},
        {vt::FetchOutcome::Pending, "Latest Fetch call still pending."},
    };
    analytics().deliver();
    for (const auto& [outcome, line] : cases) {
        // The outcome is handed straight to onFetched, so the three cases need no new fetch. The
        // value 9 differs from the entry's 1 and would show up if an unsuccessful fetch were
        // copied.
        services().remoteConfig().scriptFetch(outcome, {{"speed", 9.0}});
        front_->remote().onFetched({outcome, {}});
        EXPECT_TRUE(log().contains(line)) << line;
        EXPECT_FLOAT_EQ(front_->FloatValues[0].value, 1) << line;
    }
}

TEST_F(AdsManagerTest, UnavailableAnalyticsDependenciesMeanNoDefaultsAndNoFetch) {
    // The status must be scripted before the mediation starts, because that is when the dependency
    // check is requested.
    analytics().scriptStatus(vt::AnalyticsStatus::Missing);
    initialise();
    analytics().deliver();
    EXPECT_EQ(front_->remote().status(), vt::AnalyticsStatus::Missing);
    EXPECT_EQ(services().remoteConfig().fetches(), 0);
    front_->LogEvent("still recorded");
    EXPECT_THAT(analytics().eventNames(), Contains("still recorded"));
}

} // namespace
} // namespace vantorra::test
