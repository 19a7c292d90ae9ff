/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor open, since
 * closing it is what releases the lock.
 */
#include "engine/io/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace vt {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
    // A repeated call keeps the lock already held and does not look at the folder given.
    if (fd_ >= 0) return true;
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // O_CLOEXEC keeps the descriptor from programs started with exec, which could otherwise hold
    // the lock after this process ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file '" + path + "': " + std::strerror(errno);
        return false;
    }
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        error = errno == EWOULDBLOCK
                    ? "the data folder '" + folder + "' is in use by another copy of the game"
                    : "cannot lock the data folder '" + folder + "': " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

} // namespace vt
