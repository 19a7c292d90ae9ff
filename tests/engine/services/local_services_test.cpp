/*
 * Exercises the services that stand in for a platform: event recording, remote values, review,
 * sharing, notifications and file choice. The fixture starts with scripted doubles, and a test
 * that wants the local services calls InstallLocal first. Answers arrive through callbacks on
 * later frames, or on deliver() with the doubles, so the tests collect them in vectors and compare
 * the order. Settings and the content root are shared by the process and are put back by the tests
 * that change them.
 */
#include "engine/content/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/io/json_fields.h"
#include "engine/services/local/local_service_settings.h"
#include "engine/services/local/local_share_sheet.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/services.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace vt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using LocalServicesTest = test::EngineTest;

// Reads a JSON-lines file into its objects.
std::vector<Json> ReadLines(const std::string& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    // A file that cannot be opened yields no lines, so the result is empty; callers check the size
    // before they index into it.
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

TEST_F(LocalServicesTest, AnalyticsAndAttributionRecordEachEventAsOneLineWrittenAtFlush) {
    Services::InstallLocal();
    Services::analytics().logEvent("ad_impression", {{"value", 0.0123}, {"currency", std::string("USD")}});
    Services::attribution().trackEvent("Level", {{"Level", "Level3Completed"}});
    Services::attribution().trackAdRevenue(
        {"house", "house_mediation", 0.5, "USD", {{"ad_type", "rewarded"}}});
    EXPECT_FALSE(std::filesystem::exists(data_.file("analytics.jsonl"))) << "nothing is written during play";
    // Leaving a scene is what makes the recorders flush here; no flush is called directly.
    engine().scenes().sceneUnloading.emit(SceneManager::GetActiveScene()); // as before a scene load

    const std::vector<Json> analytics = ReadLines(data_.file("analytics.jsonl"));
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["name"], "ad_impression");
    EXPECT_EQ(analytics[0]["params"]["value"], 0.0123);
    EXPECT_EQ(analytics[0]["params"]["currency"], "USD");
    EXPECT_TRUE(analytics[0]["game_time"].is_number());
    const std::vector<Json> attribution = ReadLines(data_.file("attribution.jsonl"));
    // One file holds both kinds of attribution, in the order of the calls: the tracked event
    // first, then the ad revenue under the name "ad_revenue" with its extra fields nested in the
    // parameters.
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["params"]["Level"], "Level3Completed");
    EXPECT_EQ(attribution[1]["name"], "ad_revenue");
    EXPECT_EQ(attribution[1]["params"]["extra"]["ad_type"], "rewarded");
}

TEST_F(LocalServicesTest, WithRecordingOffNothingIsWritten) {
    LocalServiceSettings settings;
    settings.recording.record = false;
    // Set before the services are installed, so that the recorders start out with recording off.
    // The flush below is asked for outright, to show that even then no file appears.
    LocalServiceSettings::Set(settings);
    Services::InstallLocal();
    Services::analytics().logEvent("MainMenu", {});
    Services::analytics().flush();
    LocalServiceSettings::Reload();
    EXPECT_FALSE(std::filesystem::exists(data_.file("analytics.jsonl")));
}

TEST_F(LocalServicesTest, RemoteValuesComeFromTheFileBesideTheContentOrKeepTheirDefaults) {
    // Kept so that the last line can restore it; in between, the content root is an empty
    // temporary folder, which makes the first fetch find no file.
    const std::string root = Resources::ContentRoot();
    test::TempFolder content;
    Resources::SetContentRoot(content.path());
    Services::InstallLocal();
    RemoteConfig& config = Services::remoteConfig();
    config.setDefaults({{"fare", 2.5}, {"greeting", std::string("hello")}});
    std::vector<std::string> outcomes;
    auto fetchAndWait = [&] {
        config.fetch([&](const FetchResult& r) { outcomes.push_back(std::string(ToString(r.outcome))); });
        // Each round steps a frame to let the answer through and sleeps a millisecond to give the
        // reading thread time. The limit of 2000 rounds turns a lost answer into a failed check
        // instead of a hang. The list must be empty on entry, or the loop ends at once; hence the
        // clear() before each later call.
        for (int i = 0; i < 2000 && outcomes.empty(); ++i) { // the file is read on another thread
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    fetchAndWait();
    EXPECT_THAT(outcomes, ElementsAre("failed"));
    EXPECT_TRUE(log().contains(LogLevel::Warning, "remote_config.json")) << "the warning names the file";
    EXPECT_EQ(config.number("fare"), 2.5);

    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the fetch starts.
    std::ofstream(content.file("remote_config.json")) << R"({"_doc": "x", "fare": 4, "snow": true})";
    outcomes.clear();
    fetchAndWait();
    EXPECT_THAT(outcomes, ElementsAre("fetched"));
    ASSERT_TRUE(config.activate());
    EXPECT_EQ(config.number("fare"), 4);
    EXPECT_TRUE(config.flag("snow"));
    // The file has no greeting, so activating it must leave this default alone while fare moves
    // from 2.5 to 4.
    EXPECT_EQ(config.text("greeting"), "hello");

    std::ofstream(content.file("remote_config.json")) << "[1, 2";
    outcomes.clear();
    fetchAndWait();
    EXPECT_THAT(outcomes, ElementsAre("failed")) << "a broken file";
    Resources::SetContentRoot(root);
}

TEST_F(LocalServicesTest, TheReviewOpensTheStorePageOnceAndOtherServicesAnswerOnALaterFrame) {
    LocalServiceSettings settings;
    settings.review.storePage = "https://vantorra.example/store";
    LocalServiceSettings::Set(settings);
    Services::InstallLocal();
    // Installed after the local services so that it is the opener in use; it records addresses
    // instead of opening a browser.
    Services::Install(std::unique_ptr<UrlOpener>(new test::ScriptedUrlOpener));
    auto& urls = static_cast<test::ScriptedUrlOpener&>(Services::urls());
    std::vector<std::string> answers;
    for (int i = 0; i < 2; ++i) {
        Services::review().requestReviewFlow([&](const ReviewFlow& f) {
            answers.push_back(f.error.failed ? "review failed" : "review flow");
            Services::review().launchReviewFlow(
                f, [&](const ReviewError& e) { answers.push_back(e.failed ? "launch failed" : "launched"); });
        });
        // Launching happens inside the answer to the request, so one round has two answers to wait
        // for.
        step(2);
    }
    Services::files().chooseAudioFile(
        [&](const std::optional<std::string>& path) { answers.push_back(path ? *path : "no file"); });
    step();
    EXPECT_THAT(answers, ElementsAre("review flow", "launched", "review flow", "launched", "no file"));
    // Both rounds report success, yet the page was opened only in the first: a repeated launch is
    // answered without opening it again.
    EXPECT_THAT(urls.opened(), ElementsAre("https://vantorra.example/store"));
    LocalServiceSettings::Reload();

    Services::share().shareText("Vantorra 2");
    Services::notifier().post("Vantorra", "Your bus is waiting");
    for (const char* line : {"share: 'Vantorra 2'", "notification: 'Vantorra': 'Your bus is waiting'"})
        EXPECT_TRUE(log().contains(LogLevel::Info, line)) << line;
}

// Does without the engine fixture, so that the doubles live exactly as long as the inner block and
// the check after it sees what their destructor put back.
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

        // Running the main thread queue is what a frame would do for the local services; the
        // doubles hold their answers back until deliver().
        MainThreadQueue::Instance().dispatch();
        EXPECT_THAT(answers, IsEmpty()) << "doubles do not answer with the frames";
        doubles.files().deliver();
        doubles.review().deliver();
        doubles.remoteConfig().deliver();
        // The order is that of the deliver() calls, which here matches the order of the requests.
        EXPECT_THAT(answers, ElementsAre("/music/song.mp3", "ServiceUnavailable", "throttled"));
        EXPECT_THAT(doubles.share().shared(), ElementsAre("Vantorra 2https://example.org/store"));
        EXPECT_THAT(doubles.notifier().posted(), ElementsAre(Pair("Vantorra", "Your bus is waiting")));
    }
    EXPECT_NE(dynamic_cast<LocalShareSheet*>(&Services::share()), nullptr) << "the local services are back";
}

TEST_F(LocalServicesTest, RemoteValuesReadAsNumbersTextsAndFlagsAndKeepTheirDefaultsUntilActivated) {
    RemoteConfig& config = Services::remoteConfig();
    config.setDefaults({{"reward", 100.0}, {"greeting", std::string("hello")}, {"ads", true}});
    // Each value comes in a type other than the one it is read as below: the text "250" reads as
    // the number 250, the number 0 as a false flag and as the text "0", and true as 1 and "true".
    services().remoteConfig().scriptFetch(FetchOutcome::Fetched,
                                          {{"reward", std::string("250")}, {"ads", 0.0}, {"new", true}});
    // An empty callback is allowed; the outcome is not needed, as activate() tells whether new
    // values came in.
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
    // Text that is no number reads as 0, the same as a missing key, so a caller cannot tell the
    // two apart by the value.
    EXPECT_EQ(config.number("greeting"), 0);
    EXPECT_EQ(config.text("new"), "true");
    EXPECT_EQ(config.number("new"), 1);
    EXPECT_EQ(config.number("missing"), 0);
    EXPECT_EQ(config.text("missing"), "");
    EXPECT_FALSE(config.flag("missing"));
    // Defaults and fetched keys are merged and sorted. Asking for "missing" above must not have
    // added it.
    EXPECT_THAT(config.keys(), ElementsAre("ads", "greeting", "new", "reward"));
}

} // namespace
} // namespace vt
