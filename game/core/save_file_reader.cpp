/*
 * Gets the save file's text from disk, measures its nesting and renames a damaged file. Reading
 * opens the path first and then examines the open descriptor, so the check and the reads concern
 * the same file. An oversized file comes back as Read with empty text, so a caller has to look at
 * the reason as well as the state.
 */
#include "game/core/save_file_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantorra {
namespace {

// Call this straight after the failed call, while errno still holds its value.
std::string SystemReason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a pipe";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    return "it is not a regular file";
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

} // namespace

SaveFileState ReadSaveFileText(const std::string& path, std::string& text, std::string& reason) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        struct stat link {};
        // ENOENT also comes from a symbolic link whose target is gone. lstat looks at the link
        // itself: if that fails too, the file counts as missing; if it succeeds, the link leads
        // nowhere and counts as unreadable.
        if (errno == ENOENT && ::lstat(path.c_str(), &link) != 0) return SaveFileState::Missing;
        reason = errno == ENOENT ? "it is a link to nothing" : SystemReason("cannot open it");
        return SaveFileState::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // info starts zeroed, so mode 0 is taken as a failed fstat. The reason is built before
        // close, which may change errno.
        reason = info.st_mode == 0 ? SystemReason("cannot look at it") : KindOf(info.st_mode);
        ::close(fd);
        return SaveFileState::Unreadable;
    }
    text.clear();
    char buffer[16384];
    // The loop goes on at exactly the limit, so that one more read can tell a file of 1048576
    // bytes, which is accepted, from a longer one.
    while (text.size() <= kMaxSaveFileBytes) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = SystemReason("cannot read it");
            ::close(fd);
            return SaveFileState::Unreadable;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (text.size() > kMaxSaveFileBytes) {
        reason = "it is larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
        text.clear();
    }
    return SaveFileState::Read;
}

// Brackets inside strings do not count, and a backslash covers the next character, so an escaped
// quote does not end the string. The text {"a":[1,"["]} gives 2, and a text without brackets gives
// 0.
int JsonNestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string MoveDamagedSaveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".damaged-" + Today();
    // Tries the plain dated name, then the suffixes -2 to -999; an error other than a taken name
    // ends the search.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // RENAME_NOREPLACE makes the check for a free name and the rename one step, so no file
        // created in between can be overwritten.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) break;
    }
    error = SystemReason("cannot move '" + path + "' aside");
    return {};
}

} // namespace vantorra
