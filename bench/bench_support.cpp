/*
 * Helpers for the file benchmarks: a scratch folder that lives as long as its object, a bare
 * durable file replacement, and a sample text that is the same on each call.
 */
#include "bench/bench_support.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace vt::bench {

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("VT_BENCH_DIR");
    auto root = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs apart, the counter several folders of one process.
    auto folder = root / ("vantorra-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    path_ = folder.string();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload does not throw, so a failed removal just leaves the folder behind.
    std::filesystem::remove_all(path_, ec);
}

void BareWriteFlushRename(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure. The data is synced before the rename, so the final name
    // does not reach the disk ahead of its content.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        std::abort();
    // The rename is a change to the folder, so it is durable only once the folder is synced too.
    int dir = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) std::abort();
}

std::string SampleText1KB() {
    std::string text = "{\n";
    // Stops at the first entry that takes the text to 1,000 bytes or more, so the size is slightly
    // above that.
    for (int i = 0; text.size() < 1000; ++i)
        text += "    \"Mode" + std::to_string(i) + "_LastSelectedLevel\": " + std::to_string(i * 7) + ",\n";
    text += "    \"PlayerName\": \"Dünja\"\n}";
    return text;
}

} // namespace vt::bench
