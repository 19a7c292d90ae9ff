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
};

// The engine's log: info, warning and error channels. Lines go to standard error unless
// a capture is active (tests) or the level is below the threshold.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (captures still see them).
    static void SetPrintThreshold(LogLevel level);

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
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
