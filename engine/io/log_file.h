#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vt {

// While it lives, every logged line (captures and print threshold aside) is also written to
// "vantorra.log" in a folder, stamped with the wall-clock time and the game time. The previous
// run's file is kept beside it as "vantorra.log.1". The file stops growing near maxBytes with one
// last line saying so: the start of a run tells the most about it, and a run that floods its log
// keeps the lines that led there. A file that cannot be opened is reported once as a warning and
// the game goes on with standard error alone.
class LogFile {
public:
    static constexpr const char* kFileName = "vantorra.log";
    static constexpr const char* kPreviousFileName = "vantorra.log.1";
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{4} << 20;

    explicit LogFile(const std::string& folder, std::size_t maxBytes = kDefaultMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return writer_ != nullptr; }

private:
    class Writer;
    std::shared_ptr<Writer> writer_;
    int sinkId_ = 0;
};

} // namespace vt
