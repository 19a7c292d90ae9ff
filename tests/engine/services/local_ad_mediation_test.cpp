#include "engine/services/local/local_ad_mediation.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/services.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace vt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The local mediation in a headless engine, with every notification written down as it is heard.
class LocalAdMediationTest : public test::EngineTest {
protected:
    LocalAdMediationTest() {
        Services::Install(std::make_unique<LocalAdMediation>());
        listen();
    }

    AdMediation& ads() { return Services::ads(); }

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
    }
    void hear(const std::string& what, const AdInfo& info) {
        hear(what + " " + std::string(ToString(info.format)));
    }
    void hear(const std::string& what) {
        heard_.push_back(what);
        EXPECT_EQ(std::this_thread::get_id(), main_) << what;
    }

    void startWithEveryFormat() {
        ads().initialise("key");
        step();
        ads().setUpFormat(AdFormat::Banner, {"banner"});
        ads().setUpFormat(AdFormat::MediumRectangle, {"rectangle"});
        ads().setUpFormat(AdFormat::Interstitial, {"interstitial"});
        ads().setUpFormat(AdFormat::Rewarded, {"rewarded"});
        ads().load(AdFormat::Interstitial);
        ads().load(AdFormat::Rewarded);
        step();
        heard_.clear();
    }

    std::thread::id main_ = std::this_thread::get_id();
    std::vector<std::string> heard_;
    std::vector<Connection> connections_;
};

TEST_F(LocalAdMediationTest, ReportsItselfInitialisedAndEveryFormatLoadedOnLaterFrames) {
    ads().load(AdFormat::Rewarded);
    ads().initialise("key");
    EXPECT_THAT(heard_, IsEmpty()) << "nothing is heard inside the call";
    EXPECT_FALSE(ads().isInitialised());
    step();
    EXPECT_THAT(heard_, ElementsAre("load failed NotInitialised rewarded", "initialised"));
    EXPECT_TRUE(ads().isInitialised());

    heard_.clear();
    ads().setUpFormat(AdFormat::Banner, {"banner"});
    ads().setUpFormat(AdFormat::MediumRectangle, {"rectangle"});
    ads().load(AdFormat::Interstitial);
    ads().load(AdFormat::Rewarded);
    EXPECT_THAT(heard_, IsEmpty());
    step();
    EXPECT_THAT(heard_, ElementsAre("loaded banner", "loaded medium_rectangle", "loaded interstitial",
                                    "loaded rewarded"));
    for (AdFormat f :
         {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_TRUE(ads().isReady(f)) << ToString(f);
}

TEST_F(LocalAdMediationTest, GrantsTheRewardedVideoOnTheNextFrameAndOnlyLogsTheOtherFormats) {
    startWithEveryFormat();
    ads().show(AdFormat::Rewarded);
    EXPECT_THAT(heard_, IsEmpty());
    EXPECT_FALSE(ads().isReady(AdFormat::Rewarded)) << "a video is shown once";
    step();
    EXPECT_THAT(heard_, ElementsAre("displayed rewarded", "reward received rewarded", "hidden rewarded"));

    heard_.clear();
    ads().show(AdFormat::Rewarded);
    ads().show(AdFormat::Interstitial);
    ads().show(AdFormat::Banner);
    step();
    EXPECT_THAT(heard_, ElementsAre("display failed NotReady rewarded"));
    EXPECT_TRUE(log().contains(LogLevel::Info, "ads: the interstitial would be shown here"));
}

TEST_F(LocalAdMediationTest, AReplacedMediationTakesItsUndeliveredNotificationsAlong) {
    ads().initialise("key");
    EXPECT_EQ(MainThreadQueue::Instance().pending(), 1u);
    Services::Install(std::make_unique<LocalAdMediation>());
    EXPECT_EQ(MainThreadQueue::Instance().pending(), 0u);
}

} // namespace
} // namespace vt
