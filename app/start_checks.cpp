/*
 * Checks made before a run starts, so that an unwritable folder is reported at once and not when
 * the first file is due. The screenshot check reuses the folder check, which creates and removes a
 * small probe file.
 */
#include "app/start_checks.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace vt {

bool FolderIsWritable(const std::string& folder, std::string& error) {
    // The process id separates running processes and the counter separates calls within one, so
    // probe names do not clash.
    static std::atomic<int> counter{0};
    const std::string probe = (std::filesystem::path(folder) / (".write-probe-" + std::to_string(::getpid()) +
                                                                "-" + std::to_string(counter++)))
                                  .string();
    // O_EXCL and O_NOFOLLOW: the probe never opens a file or a link that is already there.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write to the folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool ScreenshotTargetUsable(const std::string& file, std::string& error) {
    if (file.empty()) return true;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare "shot.png" has no parent path; the empty path would fail the directory test, so the
    // current folder stands in.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "--screenshot: the folder '" + folder.string() + "' does not exist";
        return false;
    }
    if (!FolderIsWritable(folder.string(), error)) {
        error = "--screenshot: " + error;
        return false;
    }
    return true;
}

} // namespace vt
