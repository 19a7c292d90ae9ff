/*
 * Logs through the global Log while a LogFile object is alive, then reads the file back from disk.
 * A LogFile receives messages from its construction to its destruction, so the inner scopes mark
 * the runs of a program. Constructing a new one in the same folder moves the last run's file to
 * the previous name. The helpers check the time stamp by shape, since its value differs in each
 * run.
 */
#include "engine/io/log_file.h"

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vt {
namespace {

// The cast matters because isdigit is undefined for negative values, which a plain char can hold
// for non-ASCII bytes.
bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "YYYY-MM-DD HH:MM:SS.mmm t=<seconds>.<ms> " followed by `rest`.
bool IsStamped(const std::string& line, const std::string& rest) {
    // A 'd' stands for any digit; every other character must match itself.
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd t=";
    if (line.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !Digit(line[i]) : line[i] != shape[i]) return false;
    std::size_t i = shape.size();
    const std::size_t secondsStart = i;
    while (i < line.size() && Digit(line[i]))
        ++i;
    // Needs at least one digit of seconds, and room for the point and three more characters,
    // before those are indexed.
    if (i == secondsStart || i + 4 > line.size() || line[i] != '.') return false;
    // The increment comes before the test, so the loop skips the point, checks three digits and
    // leaves i on the character after them. For "12.345 " it ends on the space.
    for (std::size_t end = i + 4; ++i < end;)
        if (!Digit(line[i])) return false;
    // Compares to the end of the line, so extra text after `rest` fails too.
    return line.compare(i, std::string::npos, " " + rest) == 0;
}

std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LogFile, EveryLineIsStampedAndThePreviousRunIsKeptBeside) {
    test::TempFolder data;
    const std::string current = data.file(LogFile::kFileName),
                      previous = data.file(LogFile::kPreviousFileName);
    // Raises the threshold for printing only; the info lines below must still reach the file.
    const ScopedPrintThreshold quiet(LogLevel::Error);
    {
        const LogFile file(data.path());
        ASSERT_TRUE(file.isOpen());
        Log::Info("first run");
        Log::Trace("tutorial");
    }
    // Logged with no LogFile alive, so the file must still end after two lines.
    Log::Info("after the file closed");
    const std::string first = Read(current);
    std::istringstream lines(first);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(IsStamped(line, "[info] first run")) << line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(IsStamped(line, "[error] tutorial")) << line;
    EXPECT_FALSE(std::getline(lines, line)) << first;

    // Each pass is one run. After the second, the first is the previous file; after the third, the
    // second has taken its place and the first is gone.
    for (const char* run : {"second run", "third run"}) {
        const LogFile file(data.path());
        Log::Info(run);
    }
    EXPECT_NE(Read(previous).find("second run"), std::string::npos) << "one predecessor, the latest";
    EXPECT_EQ(Read(previous).find("first run"), std::string::npos);
    EXPECT_NE(Read(current).find("third run"), std::string::npos);
    EXPECT_EQ(Read(current).find("second run"), std::string::npos);
}

TEST(LogFile, StopsAtItsBoundWithALastLineSayingSo) {
    test::TempFolder data;
    const ScopedPrintThreshold quiet(LogLevel::Error);
    constexpr std::size_t bound = 2000;
    {
        const LogFile file(data.path(), bound);
        // A stamped line takes at least 57 bytes, so 100 of them come to 5700 or more, well past
        // the bound.
        for (int i = 0; i < 100; ++i)
            Log::Info("line " + std::to_string(i) + " of a flood");
    }
    const std::string text = Read(data.file(LogFile::kFileName));
    EXPECT_LE(text.size(), bound);
    EXPECT_GT(text.size(), bound / 2);
    EXPECT_NE(text.find("line 0 of a flood\n"), std::string::npos);
    EXPECT_EQ(text.find("line 99 of a flood"), std::string::npos);
    // The text ends in a newline, so the search starts one character before it to find the end of
    // the line above.
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_NE(last.find("[warning] the log has reached its limit of 2000 bytes"), std::string::npos) << last;
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedOnceAndLoggingGoesOn) {
    test::TempFolder data;
    // Set up before the LogFile, whose constructor is what logs the warning.
    LogCapture log;
    const LogFile file(data.file("missing/folder"));
    EXPECT_FALSE(file.isOpen());
    Log::Error("still logged");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "missing/folder/vantorra.log cannot be opened"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "still logged"));
}

} // namespace
} // namespace vt
