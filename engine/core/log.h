#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool trace = false; // sent through Log::Trace (level is Error)
};

// The engine's log: info, warning and error channels, and the game's traces. Every line reaches
// the sinks (the log file, captures); standard error shows the lines at or above the print
// threshold unless a capture is active (tests).
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // A trace is a line the game writes to its error log word for word as a record of what it did
    // ("tutorial", "level fail"), not a fault. Sinks receive it as an error-level line, so the log
    // file keeps it as an error; standard error treats it as an info line and shows it only when
    // the print threshold is Info (--verbose). Faults the player should see stay Log::Error.
    static void Trace(std::string_view text);

    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (sinks and captures still see them).
    static void SetPrintThreshold(LogLevel level);
    static LogLevel PrintThreshold();

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

private:
    static void Emit(LogLine line);
};

// Sets the print threshold while it lives and puts the previous one back.
class ScopedPrintThreshold {
public:
    explicit ScopedPrintThreshold(LogLevel level);
    ~ScopedPrintThreshold();
    ScopedPrintThreshold(const ScopedPrintThreshold&) = delete;
    ScopedPrintThreshold& operator=(const ScopedPrintThreshold&) = delete;

private:
    LogLevel previous_;
};

// Collects every line logged while it lives; the lines are also printed only if asked.
class LogCapture {
public:
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_;
    LogLevel previousThreshold_;
};

const char* ToString(LogLevel level);

} // namespace vt
