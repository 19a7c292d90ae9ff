/*
 * Checks which log lines reach standard error under a print threshold and what a LogCapture
 * records. A trace is the special case: it is recorded at error level with a mark of its own, yet
 * is printed only when the threshold lets info lines through.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

// What standard error shows of one line of each kind under a threshold.
std::string Printed(LogLevel threshold) {
    // Lives until the function returns, so the threshold covers all four lines.
    const ScopedPrintThreshold scoped(threshold);
    ::testing::internal::CaptureStderr();
    Log::Info("an info line");
    Log::Warning("a warning line");
    Log::Error("an error line");
    Log::Trace("tutorial");
    return ::testing::internal::GetCapturedStderr();
}

TEST(Log, TheTerminalShowsWarningsAndErrorsAndTracesOnlyWhenVerbose) {
    EXPECT_EQ(Printed(LogLevel::Warning), "[warning] a warning line\n[error] an error line\n");
    EXPECT_EQ(Printed(LogLevel::Info),
              "[info] an info line\n[warning] a warning line\n[error] an error line\n[error] tutorial\n");
    EXPECT_EQ(Printed(LogLevel::Error), "[error] an error line\n");
}

TEST(Log, ACaptureSeesATraceAsAnErrorLineWordForWord) {
    const ScopedPrintThreshold quiet(LogLevel::Warning);
    LogCapture log;
    Log::Trace("mode1");
    Log::Error("a real fault");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "mode1");
    EXPECT_TRUE(log.lines()[0].trace);
    EXPECT_FALSE(log.lines()[1].trace);
    // The trace counts as an error here too, so one real error gives two.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

} // namespace
} // namespace vt
