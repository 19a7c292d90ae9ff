#include "engine/services/local/local_share_sheet.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/services.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using LocalServicesTest = test::EngineTest;

TEST_F(LocalServicesTest, AnswerOnALaterFrameAndOnlyLogWhatTheyWouldDo) {
    Services::InstallLocal();
    std::vector<std::string> answers;
    Services::analytics().checkDependencies(
        [&](AnalyticsStatus s) { answers.push_back("analytics " + std::string(ToString(s))); });
    Services::remoteConfig().setDefaults({{"fare", 2.5}});
    Services::remoteConfig().fetch(
        [&](const FetchResult& r) { answers.push_back("fetch " + std::string(ToString(r.outcome))); });
    Services::review().requestReviewFlow(
        [&](const ReviewFlow& f) { answers.push_back(f.error.failed ? "review failed" : "review flow"); });
    Services::files().chooseAudioFile(
        [&](const std::optional<std::string>& path) { answers.push_back(path ? *path : "no file"); });
    EXPECT_THAT(answers, IsEmpty());
    step();
    EXPECT_THAT(answers, ElementsAre("analytics Available", "fetch fetched", "review flow", "no file"));
    EXPECT_EQ(Services::remoteConfig().number("fare"), 2.5) << "without a remote source the defaults stand";

    Services::analytics().logEvent("ad_impression", {{"value", 0.5}, {"currency", std::string("USD")}});
    Services::attribution().trackEvent("Level", {{"Level", "Level3Completed"}});
    Services::share().shareText("Vantorra 2");
    Services::notifier().post("Vantorra", "Your bus is waiting");
    for (const char* line : {"analytics event: ad_impression value=0.5 currency=USD",
                             "attribution event: Level Level=Level3Completed", "share: 'Vantorra 2'",
                             "notification: 'Vantorra': 'Your bus is waiting'"})
        EXPECT_TRUE(log().contains(LogLevel::Info, line)) << line;
}

TEST(ScriptedServices, StandInWhileTheyLiveAndAnswerOnlyWhenTheTestDelivers) {
    {
        test::ScriptedServices doubles;
        doubles.files().scriptAnswer("/music/song.mp3");
        doubles.review().scriptRequest({true, "ServiceUnavailable", 3});
        doubles.remoteConfig().scriptFetch(FetchOutcome::Throttled);
        std::vector<std::string> answers;
        Services::files().chooseAudioFile(
            [&](const std::optional<std::string>& path) { answers.push_back(path.value_or("none")); });
        Services::review().requestReviewFlow([&](const ReviewFlow& f) { answers.push_back(f.error.name); });
        Services::remoteConfig().fetch(
            [&](const FetchResult& r) { answers.push_back(std::string(ToString(r.outcome))); });
        Services::share().shareText("Vantorra 2https://example.org/store");
        Services::notifier().post("Vantorra", "Your bus is waiting");

        MainThreadQueue::Instance().dispatch();
        EXPECT_THAT(answers, IsEmpty()) << "doubles do not answer with the frames";
        doubles.files().deliver();
        doubles.review().deliver();
        doubles.remoteConfig().deliver();
        EXPECT_THAT(answers, ElementsAre("/music/song.mp3", "ServiceUnavailable", "throttled"));
        EXPECT_THAT(doubles.share().shared(), ElementsAre("Vantorra 2https://example.org/store"));
        EXPECT_THAT(doubles.notifier().posted(), ElementsAre(Pair("Vantorra", "Your bus is waiting")));
    }
    EXPECT_NE(dynamic_cast<LocalShareSheet*>(&Services::share()), nullptr) << "the local services are back";
}

TEST_F(LocalServicesTest, RemoteValuesReadAsNumbersTextsAndFlagsAndKeepTheirDefaultsUntilActivated) {
    RemoteConfig& config = Services::remoteConfig();
    config.setDefaults({{"reward", 100.0}, {"greeting", std::string("hello")}, {"ads", true}});
    services().remoteConfig().scriptFetch(FetchOutcome::Fetched,
                                          {{"reward", std::string("250")}, {"ads", 0.0}, {"new", true}});
    config.fetch({});
    services().remoteConfig().deliver();
    EXPECT_EQ(config.number("reward"), 100) << "fetched values wait for activation";
    ASSERT_TRUE(config.activate());
    EXPECT_FALSE(config.activate()) << "nothing new the second time";

    EXPECT_EQ(config.number("reward"), 250);
    EXPECT_EQ(config.text("reward"), "250");
    EXPECT_FALSE(config.flag("ads"));
    EXPECT_EQ(config.text("ads"), "0");
    EXPECT_EQ(config.text("greeting"), "hello") << "a key the source lacks keeps its default";
    EXPECT_EQ(config.number("greeting"), 0);
    EXPECT_EQ(config.text("new"), "true");
    EXPECT_EQ(config.number("new"), 1);
    EXPECT_EQ(config.number("missing"), 0);
    EXPECT_EQ(config.text("missing"), "");
    EXPECT_FALSE(config.flag("missing"));
    EXPECT_THAT(config.keys(), ElementsAre("ads", "greeting", "new", "reward"));
}

} // namespace
} // namespace vt
