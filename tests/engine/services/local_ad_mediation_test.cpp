/*
 * Runs the local ad mediation through loading, showing, closing and capping ads, and compares the
 * order of its notifications with what each scenario should produce. The fixture installs a
 * mediation with short latencies, connects to its notifications and writes each one into heard_ as
 * text. Time passes only through step() and wait(), so a test decides exactly which latency has
 * run out. Checks also look at the ad view, the time scale and the focus, because an open ad takes
 * over all three.
 */
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/services/local/local_ad_mediation.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/services.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace vt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The local mediation in a headless engine with settings of its own, with every notification
// written down as it is heard.
class LocalAdMediationTest : public test::EngineTest {
protected:
    LocalAdMediationTest() {
        LocalServiceSettings settings;
        settings.ads.initialiseSeconds = 0.2f;
        settings.ads.loadSeconds = 1;
        settings.ads.interstitialCapSeconds = 60;
        settings.ads.interstitials = {{"HIGHWAY MODE", "Ten long runs"}};
        settings.ads.rewarded = {{"A NEW BUS", "Watch to the end"}};
        settings.ads.rewardedRevenue = 0.01;
        configure(settings);
    }
    // The settings are shared by the whole process, so they are read afresh to keep these values
    // out of later tests.
    ~LocalAdMediationTest() override { LocalServiceSettings::Reload(); }

    void configure(const LocalServiceSettings& settings) {
        // Order matters: the settings are in place before the new mediation is created, the old
        // connections go before the mediation they belong to is replaced, and listening starts
        // only on the new one.
        LocalServiceSettings::Set(settings);
        connections_.clear();
        Services::Install(std::make_unique<LocalAdMediation>());
        listen();
    }
    // Looked up on every call, since configure() can replace the mediation. The cast holds as long
    // as a LocalAdMediation is the installed one.
    LocalAdMediation& ads() { return static_cast<LocalAdMediation&>(Services::ads()); }

    void listen() {
        AdNotifications& n = ads().notifications();
        connections_.push_back(n.initialised.connect([this] { hear("initialised"); }));
        connections_.push_back(n.loaded.connect([this](const AdInfo& i) { hear("loaded", i); }));
        connections_.push_back(n.loadFailed.connect(
            [this](const AdInfo& i, const AdError& e) { hear("load failed " + e.code, i); }));
        connections_.push_back(n.displayed.connect([this](const AdInfo& i) { hear("displayed", i); }));
        connections_.push_back(n.displayFailed.connect(
            [this](const AdInfo& i, const AdError& e) { hear("display failed " + e.code, i); }));
        connections_.push_back(n.rewardReceived.connect(
            [this](const AdInfo& i, const AdReward&) { hear("reward received", i); }));
        connections_.push_back(n.hidden.connect([this](const AdInfo& i) { hear("hidden", i); }));
        connections_.push_back(n.clicked.connect([this](const AdInfo& i) { hear("clicked", i); }));
        connections_.push_back(n.revenuePaid.connect([this](const AdInfo& i) { hear("revenue", i); }));
    }
    void hear(const std::string& what, const AdInfo& info) {
        hear(what + " " + std::string(ToString(info.format)));
    }
    void hear(const std::string& what) {
        heard_.push_back(what);
        // Game code may touch the scene from a notification, so each must arrive on the thread
        // that built the fixture.
        EXPECT_EQ(std::this_thread::get_id(), main_) << what;
    }
    // Real seconds of frames of 0.05 s.
    void wait(double seconds) { step(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

    void startWithEveryFormat() {
        ads().initialise("key");
        // Outlasts the 0.2 s of initialising, so the formats are set up on a mediation that is
        // ready. In frames of 0.05 s this is six steps; wait() rounds, as the division can come
        // out just below 6.
        wait(0.3);
        ads().setUpFormat(AdFormat::Banner, {"banner", AdAnchor::BottomCenter, 400});
        ads().setUpFormat(AdFormat::MediumRectangle, {"rectangle", AdAnchor::CenterLeft});
        ads().setUpFormat(AdFormat::Interstitial, {"interstitial"});
        ads().setUpFormat(AdFormat::Rewarded, {"rewarded"});
        // Only the full-screen formats are loaded by hand; the banner and the rectangle load by
        // themselves once set up. The 1.1 s that follow cover the one-second load, and clearing
        // the list leaves a test with its own events only.
        ads().load(AdFormat::Interstitial);
        ads().load(AdFormat::Rewarded);
        wait(1.1);
        heard_.clear();
    }
    bool viewShown(const std::string& path) {
        GameObject* root = ads().view().root();
        Transform* t = root ? root->transform().Find(path) : nullptr;
        // Active in the hierarchy means that the parents count too: a close button below a hidden
        // ad is not shown. A view without a root counts as showing nothing.
        return t && t->gameObject().activeInHierarchy();
    }

    // Set before the constructor's body runs, and so before the first connection that compares
    // against it.
    std::thread::id main_ = std::this_thread::get_id();
    std::vector<std::string> heard_;
    std::vector<Connection> connections_;
};

TEST_F(LocalAdMediationTest, StartsAndLoadsAfterTheirLatencyOnLaterFrames) {
    // Asked for before initialising, so it must fail, but the failure too is delivered on a later
    // frame and not inside the call.
    ads().load(AdFormat::Rewarded);
    ads().initialise("key");
    EXPECT_THAT(heard_, IsEmpty()) << "nothing is heard inside the call";
    step();
    EXPECT_THAT(heard_, ElementsAre("load failed NotInitialised rewarded"));
    wait(0.3);
    EXPECT_TRUE(ads().isInitialised());
    heard_.clear();
    ads().setUpFormat(AdFormat::Rewarded, {"rewarded"});
    ads().load(AdFormat::Rewarded);
    // 0.9 s stays short of the one-second load, and the further 0.2 s take it past.
    wait(0.9);
    EXPECT_THAT(heard_, IsEmpty()) << "a load takes its time";
    wait(0.2);
    EXPECT_THAT(heard_, ElementsAre("loaded rewarded"));
    EXPECT_TRUE(ads().isReady(AdFormat::Rewarded));
}

TEST_F(LocalAdMediationTest, TheFillRateAndTheFirstFailuresMakeLoadsFail) {
    LocalServiceSettings settings;
    settings.ads.initialiseSeconds = 0;
    settings.ads.loadSeconds = 0;
    // The two settings are told apart by their errors: the first two loads fail with NetworkError
    // whatever the fill rate, and only the third gets as far as the rate of 0 and finds NoFill.
    settings.ads.failFirstLoads = 2;
    settings.ads.fillRate = 0;
    configure(settings);
    ads().initialise("key");
    step(2);
    for (int i = 0; i < 3; ++i) {
        ads().load(AdFormat::Interstitial);
        step(2);
    }
    EXPECT_THAT(heard_,
                ElementsAre("initialised", "load failed NetworkError interstitial",
                            "load failed NetworkError interstitial", "load failed NoFill interstitial"));
}

TEST_F(LocalAdMediationTest, TheRewardedClipPlaysItsLengthWithTheGamePausedAndRewardsAtItsEnd) {
    startWithEveryFormat();
    ads().show(AdFormat::Rewarded);
    EXPECT_FALSE(ads().isReady(AdFormat::Rewarded)) << "a video is shown once";
    EXPECT_EQ(Time::timeScale(), 0) << "the game waits behind the clip";
    EXPECT_TRUE(viewShown("Rewarded"));
    // Other code may set the scale while the clip is open; the mediation has to put it back to 0
    // on the next frame, or the game would run on behind the ad.
    Time::setTimeScale(1); // a pop-up closing as the clip opens
    step();
    EXPECT_EQ(Time::timeScale(), 0) << "still frozen";
    wait(4.8);
    // Close to five seconds in, the impression has been paid but the reward has not been given; it
    // comes at the end of the clip, just before the ad is hidden.
    EXPECT_THAT(heard_, ElementsAre("displayed rewarded", "revenue rewarded"));
    wait(0.3);
    EXPECT_THAT(heard_, ElementsAre("displayed rewarded", "revenue rewarded", "reward received rewarded",
                                    "hidden rewarded"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(viewShown("Rewarded"));
}

TEST_F(LocalAdMediationTest, AClipClosedEarlyGivesNoReward) {
    startWithEveryFormat();
    ads().show(AdFormat::Rewarded);
    wait(2);
    ASSERT_NE(FocusGroup::Active(), nullptr);
    EXPECT_EQ(FocusGroup::Active()->cancelButton.get(), GameObject::Find("/HouseAds/Rewarded/Card/Close"))
        << "Escape closes it";
    ASSERT_TRUE(UI::Press("/HouseAds/Rewarded/Card/Close"));
    wait(0.1);
    // Revenue belongs to the display and stays; only the reward is missing. The time scale must
    // come back on this way out as well.
    EXPECT_THAT(heard_, ElementsAre("displayed rewarded", "revenue rewarded", "hidden rewarded"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LocalAdMediationTest, AnInterstitialShowsItsCardClosesHeadlessAndIsCappedInPlayTime) {
    startWithEveryFormat();
    ads().show(AdFormat::Interstitial);
    EXPECT_TRUE(viewShown("Interstitial"));
    EXPECT_FALSE(viewShown("Interstitial/Card/Close")) << "the close button comes after a few seconds";
    step();
    // Press and release are fed before the same frame, so a tap that begins and ends between two
    // frames is covered.
    InputFeed::Key(KeyCode::Escape, true);
    InputFeed::Key(KeyCode::Escape, false);
    step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "Escape under the ad does not reach the game";
    EXPECT_TRUE(viewShown("Interstitial")) << "nor closes the ad before its close button is there";
    wait(3.0);
    EXPECT_TRUE(viewShown("Interstitial/Card/Close"));
    EXPECT_EQ(FocusGroup::Focused(), GameObject::Find("/HouseAds/Interstitial/Card/Close"))
        << "Enter closes the ad once its close button is there";
    // Nobody presses the button: without a player the ad closes itself, which keeps a headless run
    // from waiting on it.
    wait(1);
    EXPECT_THAT(heard_, ElementsAre("displayed interstitial", "revenue interstitial", "hidden interstitial"));
    ads().load(AdFormat::Interstitial);
    wait(1.1);
    EXPECT_FALSE(ads().isReady(AdFormat::Interstitial)) << "loaded, but capped";
    Time::setTimeScale(0);
    // The cap is 60 s of play. These 70 s pass in real time with the scale at 0 and count for
    // nothing; only the 60 s after the scale is back at 1 use it up.
    wait(70);
    EXPECT_FALSE(ads().isReady(AdFormat::Interstitial)) << "a frozen game is not play";
    Time::setTimeScale(1);
    wait(60);
    EXPECT_TRUE(ads().isReady(AdFormat::Interstitial));
}

TEST_F(LocalAdMediationTest, ShownBannersAppearAtTheirAnchorsAndReloadThemselves) {
    startWithEveryFormat();
    ads().show(AdFormat::Banner);
    EXPECT_TRUE(viewShown("Banner"));
    EXPECT_FALSE(viewShown("MediumRectangle")) << "loaded, but not asked for";
    auto* rect = ads().view().root()->transform().Find("Banner")->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.5f, 0));
    ASSERT_TRUE(UI::Press("/HouseAds/Banner"));
    // Long enough for one round of reloading. Both view formats load again unasked, but only the
    // banner is on screen, so it alone earns a second time.
    wait(31.2);
    EXPECT_THAT(heard_, ElementsAre("revenue banner", "clicked banner", "loaded banner",
                                    "loaded medium_rectangle", "revenue banner"));
    ads().hide(AdFormat::Banner);
    EXPECT_FALSE(viewShown("Banner"));
}

TEST_F(LocalAdMediationTest, AReplacedMediationTakesItsUndeliveredNotificationsAlong) {
    ads().load(AdFormat::Interstitial);
    // Loading before initialising queues a failure. It must go with the mediation that queued it,
    // or it would be delivered on behalf of one that is gone.
    EXPECT_EQ(MainThreadQueue::Instance().pending(), 1u);
    Services::Install(std::make_unique<LocalAdMediation>());
    EXPECT_EQ(MainThreadQueue::Instance().pending(), 0u);
}

} // namespace
} // namespace vt
