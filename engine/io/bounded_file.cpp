#include "engine/io/bounded_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {
namespace {

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string TooLarge(const std::string& path, std::uintmax_t maxBytes) {
    return "cannot read '" + path + "': larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

} // namespace

bool ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& text,
                     std::string& error) {
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot read '" + path + "': it is " + KindOf(info.st_mode);
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = TooLarge(path, maxBytes);
        return false;
    }
    // The size stat reports is only a hint (files under /proc report 0, a file may grow): read
    // until the end, but never more than one byte past the limit.
    std::string out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read '" + path + "': " + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = TooLarge(path, maxBytes);
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    text = std::move(out);
    return true;
}

} // namespace vt
