/*
 * Checks the way from command-line arguments to the exit status of a run. The first tests only
 * parse: a table of accepted and rejected arguments, the scene a run starts in, and the parsed
 * values. The GameRun tests then call RunGame in this process and judge it by its status, its log
 * lines and, in the last one, the log file and the terminal. Since these runs share one process,
 * the tests that depend on the game's records reset them around their runs.
 */
#include "app/command_line.h"
#include "app/game_app.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vt {
namespace {

struct ArgsCase {
    // The options alone, without a program name in front.
    std::vector<std::string> args;
    bool ok;
    // A part of the expected message; it is looked at only when `ok` is false.
    const char* errorFragment;
};

class CommandLineCases : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineCases, AcceptOrRejectWithAReason) {
    const ArgsCase& c = GetParam();
    ParseResult r = ParseCommandLine(c.args);
    // An empty error is how the parser reports success, so this one line checks both outcomes and
    // prints the message when they differ.
    EXPECT_EQ(r.error.empty(), c.ok) << r.error;
    if (!c.ok) {
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
    }
}

// The rows cover both spellings of a value ("--seconds 1.5" and "--seconds=2"), options with a
// missing or an unwanted value, and the edges of the ranges: 86400 seconds pass while 1e300 do
// not, and 0 and 1001 frames per second are both refused. The level 99999999999 does not fit a
// 32-bit integer and must be refused rather than wrapped round.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineCases,
    ::testing::Values(
        ArgsCase{{}, true, ""},
        ArgsCase{{"--headless", "--data-dir", "/tmp/x", "--seconds", "1.5", "--fps", "60", "--seed", "7",
                  "--scene", "3"},
                 true,
                 ""},
        ArgsCase{{"--seconds=2"}, true, ""}, ArgsCase{{"--bogus"}, false, "unknown option '--bogus'"},
        ArgsCase{{"--seconds"}, false, "needs a value"}, ArgsCase{{"--fps", "0"}, false, "invalid value"},
        ArgsCase{{"--scene", "-1"}, false, "invalid value"},
        ArgsCase{{"--seconds", "abc"}, false, "invalid value"},
        ArgsCase{{"--headless=yes"}, false, "takes no value"},
        ArgsCase{{"--screenshot", "a.png", "--mode", "2", "--level", "3", "--width", "800"}, true, ""},
        ArgsCase{{"--mode", "0"}, false, "invalid value"}, ArgsCase{{"--level", "0"}, false, "invalid value"},
        // Which modes and levels exist is the content's to say: the game checks them once it runs.
        ArgsCase{{"--mode", "5", "--level", "21"}, true, ""},
        ArgsCase{{"--width", "10"}, false, "invalid value"},
        ArgsCase{{"--screenshot"}, false, "needs a value"}, ArgsCase{{"--verbose"}, true, ""},
        ArgsCase{{"--verbose=1"}, false, "takes no value"},
        ArgsCase{{"--validate", "--content", "/tmp/content"}, true, ""},
        ArgsCase{{"--validate", "--mode", "1"}, false, "--validate cannot be combined"},
        // Every number is finite and in a sane range: these once ran for ever or overflowed.
        ArgsCase{{"--seconds", "nan"}, false, "invalid value"},
        ArgsCase{{"--seconds", "inf"}, false, "invalid value"},
        ArgsCase{{"--seconds", "1e300"}, false, "invalid value"}, ArgsCase{{"--seconds", "86400"}, true, ""},
        ArgsCase{{"--seconds", "-0.5"}, false, "invalid value"},
        ArgsCase{{"--fps", "1001"}, false, "invalid value"},
        ArgsCase{{"--scene", "1000"}, false, "invalid value"},
        ArgsCase{{"--mode", "100"}, false, "invalid value"},
        ArgsCase{{"--level", "99999999999"}, false, "invalid value"}));

TEST(CommandLine, TheStartSceneComesFromTheSceneOrTheMode) {
    // The error is not looked at here, so the arguments given must be valid ones.
    auto start = [](std::vector<std::string> args) { return StartScene(ParseCommandLine(args).options); };
    EXPECT_EQ(start({}), 0);
    EXPECT_EQ(start({"--mode", "1"}), 3);
    EXPECT_EQ(start({"--mode", "2"}), 4);
    // Modes 2 and 3 share a start scene.
    EXPECT_EQ(start({"--mode", "3"}), 4);
    EXPECT_EQ(start({"--mode", "4"}), 5);
    // Mode 4 alone gives scene 5, as the line above shows, so the 1 can only come from --scene.
    EXPECT_EQ(start({"--mode", "4", "--scene", "1"}), 1) << "an explicit scene wins";
}

TEST(CommandLine, ParsesValues) {
    ParseResult r =
        ParseCommandLine({"--headless", "--seconds", "2.5", "--fps", "60", "--seed", "9", "--scene", "4"});
    // Stops the test on a failed parse, because the lines below dereference `seconds` and `seed`,
    // which must hold a value for that.
    ASSERT_TRUE(r.error.empty());
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.fps, 60);
    EXPECT_EQ(*r.options.seed, 9u);
    EXPECT_EQ(r.options.scene, 4);
    // The help text has to name each of these options; one renamed in the parser alone would show
    // up here.
    for (const char* option :
         {"--headless", "--data-dir", "--seconds", "--fps", "--seed", "--scene", "--help"})
        EXPECT_NE(Usage().find(option), std::string::npos) << option;
}

TEST(GameRun, HeadlessRunEndsAfterTheSimulatedSecondsAndAnUnknownSceneFails) {
    test::TempFolder data;
    LogCapture log;
    CommandLine options;
    options.headless = true;
    options.dataDir = data.path();
    options.contentDir = VT_TEST_DATA_DIR "/content";
    // Simulated time: the run ends by itself once 3 s of it have passed.
    options.seconds = 3;
    EXPECT_EQ(RunGame(options), 0);
    // The options are otherwise those of the run that just ended with 0, so the scene alone
    // accounts for the 2.
    options.scene = 42;
    EXPECT_EQ(RunGame(options), 2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "scene 42 did not load"));
}

// A data folder the game cannot write to, or a screenshot into a folder that is not there, stop the
// run at start with the reason.
TEST(GameRun, UnusableDataOrScreenshotFoldersFailAtStart) {
    test::TempFolder data;
    struct Case {
        std::string dataDir, screenshot, reason;
    };
    // Each case spoils one thing only. On Linux /proc takes no new files, not even from root; the
    // second case has a usable data folder and names a screenshot folder that is never created.
    const Case cases[] = {
        {"/proc", "", "cannot write to the folder '/proc'"},
        {data.path(), data.file("missing/shot.png"),
         "--screenshot: the folder '" + data.file("missing") + "' does not exist"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a reason logged by the first cannot satisfy the
        // second.
        LogCapture log;
        CommandLine options;
        options.dataDir = c.dataDir;
        options.screenshot = c.screenshot;
        // Headless is on only for the case without a screenshot.
        options.headless = c.screenshot.empty();
        options.contentDir = VT_TEST_DATA_DIR "/content";
        options.seconds = 1;
        EXPECT_EQ(RunGame(options), 2) << c.reason;
        EXPECT_TRUE(log.contains(LogLevel::Error, c.reason)) << c.reason;
    }
}

// --validate runs the content checks in a data folder of its own and ends with their status.
TEST(GameRun, ValidateEndsWithTheContentChecksStatus) {
    CommandLine options;
    options.validate = true;
    options.contentDir = VT_TEST_DATA_DIR "/validation";
    EXPECT_EQ(RunGame(options), 0);
    // Reset between the two runs and again at the end, so that neither the second run nor a later
    // test starts from the records of the one before.
    vantorra::test::ResetGameRecords();
    options.contentDir = VT_TEST_DATA_DIR "/content"; // scenes, but no rules of the modes and levels
    EXPECT_EQ(RunGame(options), 2);
    vantorra::test::ResetGameRecords();
}

// The splash of a new game logs an info line: it reaches the log file in the data folder, and the
// terminal only with --verbose.
TEST(GameRun, TheLogFileHoldsEveryLineAndTheTerminalInfoOnlyWhenVerbose) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "default");
        // Each pass has to count as a new game, or the line searched for below would not be logged
        // the second time.
        vantorra::test::ResetGameRecords();
        test::TempFolder data;
        ParseResult parsed = ParseCommandLine({"--headless", "--seconds", "1", "--data-dir", data.path()});
        // Set on the parsed options directly; that the parser accepts --verbose is checked in the
        // table above.
        parsed.options.verbose = verbose;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(parsed.options), 0);
        // Ends the capture before the checks, so that their own failure messages reach the
        // terminal.
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        std::ifstream file(data.file("vantorra.log"));
        std::stringstream logged;
        logged << file.rdbuf();
        EXPECT_NE(logged.str().find("[info] New Game Creation Successful"), std::string::npos)
            << logged.str();
        // Compares "found" with `verbose`, so it demands the line in the verbose pass and its
        // absence in the default one.
        EXPECT_EQ(terminal.find("[info] New Game Creation Successful") != std::string::npos, verbose)
            << terminal;
    }
    vantorra::test::ResetGameRecords();
}

} // namespace
} // namespace vt
