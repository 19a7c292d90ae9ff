/*
 * Passes each log line to the registered sinks and, when the rules on printing allow it, to
 * standard error. The channel methods, Write and Trace all build a LogLine and meet in Emit.
 * Sinks, threshold and capture count sit in one LogState guarded by its mutex. A capture is a sink
 * plus a raised count that mutes printing.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace vt {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel printThreshold = LogLevel::Info;
    int captures = 0;
    bool printDuringCapture = false;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Trace(std::string_view text) {
    Emit(LogLine{LogLevel::Error, std::string(text), true});
}

void Log::Write(LogLevel level, std::string_view text) {
    Emit(LogLine{level, std::string(text), false});
}

// The sinks are copied under the lock and called after it is released, so a sink may itself log or
// add and remove sinks; with the non-recursive mutex still held, that would deadlock.
void Log::Emit(LogLine line) {
    LogState& s = State();
    std::vector<std::pair<int, Sink>> sinks;
    bool print;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        // A trace is compared as Info, so a threshold of Warning hides it, yet when printed it
        // still carries the tag of its own level, "[error]".
        const LogLevel shownAs = line.trace ? LogLevel::Info : line.level;
        print = shownAs >= s.printThreshold && (s.captures == 0 || s.printDuringCapture);
    }
    for (auto& [id, sink] : sinks)
        sink(line);
    if (print) std::fprintf(stderr, "[%s] %s\n", ToString(line.level), line.text.c_str());
}

void Log::SetPrintThreshold(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().printThreshold = level;
}

LogLevel Log::PrintThreshold() {
    std::lock_guard lock(State().mutex);
    return State().printThreshold;
}

ScopedPrintThreshold::ScopedPrintThreshold(LogLevel level) : previous_(Log::PrintThreshold()) {
    Log::SetPrintThreshold(level);
}

ScopedPrintThreshold::~ScopedPrintThreshold() {
    Log::SetPrintThreshold(previous_);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so an old id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture(bool alsoPrint) {
    // AddSink locks the mutex itself, so it has to run before the lock below is taken.
    sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    previousThreshold_ = s.printThreshold;
    ++s.captures;
    s.printDuringCapture = alsoPrint;
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    --s.captures;
    // Puts back the threshold found at construction, so a change made during the capture ends with
    // it.
    s.printThreshold = previousThreshold_;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_)
        n += line.level == level;
    return n;
}

} // namespace vt
