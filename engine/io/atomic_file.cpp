/*
 * Replaces a file by writing the new contents to a temporary beside it and then putting that under
 * the target's name. ReplaceFile runs the steps in a fixed order: create, write, flush, close,
 * swap or rename, flush the folder. A real failure before the new file is in place removes the
 * temporary, while a simulated interruption leaves it on disk. The leftover functions find and
 * delete such files by the name prefix that ReplaceFile also uses.
 */
#include "engine/io/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {
namespace {

// Reads errno, so call it before anything else that may change errno, such as close or unlink.
std::string SystemError(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, data moves by 4 and 6 are left. A call interrupted by a signal is repeated.
// Empty contents succeed without a write.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own fsync before the new name
// is sure to survive a power loss.
bool FlushFolder(const std::string& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("cannot open the folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = SystemError("cannot flush the folder", folder);
    ::close(fd);
    return ok;
}

// Exchanging the two names, then removing the old file under the temporary name, is as atomic as
// a rename over the target; on ext4 it also avoids the writeback that a rename over an existing file
// starts, which makes an unflushed replacement several times slower. Falls back to a plain rename
// when there is no regular file to exchange with or the file system cannot exchange.
bool SwapIntoPlace(const std::string& temporary, const std::string& path) {
    struct stat target {};
    // lstat does not follow links, so a symbolic link at the path fails the regular-file test and
    // the plain rename replaces the link itself, not the file it points to.
    if (::lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temporary.c_str());
        // Until the unlink runs, the old contents sit under the temporary name; a crash in between
        // leaves them there for LeftoverTemporaries to find.
        return true;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, and its folder is the current one.
    return folder.empty() ? "." : folder;
}

} // namespace

const char* ToString(ReplaceStep step) {
    switch (step) {
    case ReplaceStep::OpenTemporary:
        return "opening the temporary file";
    case ReplaceStep::WriteTemporary:
        return "writing the temporary file";
    case ReplaceStep::FlushTemporary:
        return "flushing the temporary file";
    case ReplaceStep::Rename:
        return "renaming the temporary file";
    case ReplaceStep::FlushFolder:
        return "flushing the folder";
    }
    return "?";
}

std::string TemporaryPrefixFor(const std::string& path) {
    return path + ".tmp-";
}

std::vector<std::string> LeftoverTemporaries(const std::string& path) {
    // Folder entries are compared by name alone, so the folder part is dropped: for "saves/a.json"
    // the names sought begin with "a.json.tmp-".
    const std::string prefix = std::filesystem::path(TemporaryPrefixFor(path)).filename().string();
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(entry.path().string());
    }
    return found;
}

void RemoveLeftoverTemporaries(const std::string& path) {
    for (const std::string& temporary : LeftoverTemporaries(path))
        ::unlink(temporary.c_str());
}

bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error,
                 const ReplaceOptions& options) {
    // mkostemp replaces the six X in place, so from then on this string holds the real name.
    std::string temporary = TemporaryPrefixFor(path) + "XXXXXX";
    auto interrupted = [&](ReplaceStep step) {
        if (!options.interruptBefore || !options.interruptBefore(step)) return false;
        error = "replacing '" + path + "' was interrupted before " + ToString(step);
        return true;
    };

    if (interrupted(ReplaceStep::OpenTemporary)) return false;
    // mkostemp opens with O_CREAT | O_EXCL: an existing name, a link included, is never reused.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("cannot create the temporary file", temporary);
        return false;
    }
    ::fchmod(fd, 0644);
    // The message is built before this body runs, so it still describes the failed call and not
    // the close or unlink here.
    auto abandon = [&](const std::string& message) {
        error = message;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };

    if (interrupted(ReplaceStep::WriteTemporary)) {
        ::close(fd);
        return false;
    }
    if (!WriteAll(fd, contents)) return abandon(SystemError("cannot write", temporary));

    if (interrupted(ReplaceStep::FlushTemporary)) {
        ::close(fd);
        return false;
    }
    if (options.flush && ::fsync(fd) != 0) return abandon(SystemError("cannot flush", temporary));
    int closed = ::close(fd);
    // Marks the descriptor as closed, so that abandon does not close it a second time.
    fd = -1;
    if (closed != 0) return abandon(SystemError("cannot close", temporary));

    if (interrupted(ReplaceStep::Rename)) return false;
    if (!SwapIntoPlace(temporary, path))
        return abandon(SystemError("cannot rename '" + temporary + "' over", path));

    if (interrupted(ReplaceStep::FlushFolder)) return false;
    if (options.flush && !FlushFolder(FolderOf(path), error)) return false;
    return true;
}

} // namespace vt
