/*
 * Copies log lines to a file by way of a sink: the constructor sets the last run's file aside,
 * opens a new one and registers the sink, and the destructor removes it. Writer holds the open
 * file and the byte count, and its mutex lets lines from several threads arrive one at a time.
 */
#include "engine/io/log_file.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace vt {
namespace {

// Room kept below the bound for the line that says the file is full.
constexpr std::size_t kNoticeRoom = 200;

// "2025-06-01 14:03:27.412 t=12.345 "
std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // The _r form fills the caller's tm; plain localtime returns a shared buffer that another
    // thread could overwrite.
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d t=%.3f ", static_cast<int>(millis), Time::timeAsDouble());
    return text;
}

} // namespace

class LogFile::Writer {
public:
    Writer(std::FILE* file, std::string path, std::size_t maxBytes)
        : file_(file), path_(std::move(path)), maxBytes_(maxBytes) {}
    ~Writer() {
        if (file_) std::fclose(file_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void write(const LogLine& line) {
        std::string text = Stamp() + "[" + ToString(line.level) + "] " + line.text + "\n";
        std::lock_guard lock(mutex_);
        // A null file_ means the log was closed earlier, and later lines are dropped without a
        // word.
        if (!file_) return;
        // Counts the new line and the notice before writing. With a limit of 4194304, a 100-byte
        // line is written only while bytes_ is at most 4194004.
        if (bytes_ + text.size() + kNoticeRoom > maxBytes_) {
            text = Stamp() + "[warning] the log has reached its limit of " + std::to_string(maxBytes_) +
                   " bytes; later lines are not written to this file\n";
            put(text);
            close();
            return;
        }
        put(text);
    }

private:
    void put(const std::string& text) {
        // Flushing after each line hands it to the system at once, so lines already logged outlast
        // a crash of the game.
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
            // Not through the log: this runs inside one of its sinks.
            std::fprintf(stderr, "[warning] the log file %s cannot be written (%s); it stops here\n",
                         path_.c_str(), std::strerror(errno));
            close();
            return;
        }
        bytes_ += text.size();
    }
    void close() {
        std::fclose(file_);
        file_ = nullptr;
    }

    std::mutex mutex_;
    std::FILE* file_;
    std::string path_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
};

LogFile::LogFile(const std::string& folder, std::size_t maxBytes) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(folder) / kFileName;
    std::error_code ec;
    // The rename replaces an older kept file, so one previous run remains. It must come before the
    // open below, whose "w" mode empties an existing file.
    if (fs::exists(path, ec)) fs::rename(path, fs::path(folder) / kPreviousFileName, ec);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Warning("the log file " + path.string() + " cannot be opened (" + std::strerror(errno) +
                     "); the log goes to standard error only");
        return;
    }
    writer_ = std::make_shared<Writer>(file, path.string(), maxBytes);
    // The sink holds its own share of the writer, so the writer stays alive as long as the
    // callback does.
    sinkId_ = Log::AddSink([writer = writer_](const LogLine& line) { writer->write(line); });
}

LogFile::~LogFile() {
    // Without a writer no sink was registered, and sinkId_ is not a real id.
    if (writer_) Log::RemoveSink(sinkId_);
}

} // namespace vt
