#pragma once

#include <string>

namespace vt {

// An advisory lock on a data folder, held while the object lives: one game per folder, so that two
// copies never write the same save, preferences or caches at once. The lock is on the file
// "<folder>/vantorra.lock"; the system drops it when the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "vantorra.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting. On failure returns false with `error` saying why: most often
    // that another copy of the game uses the folder.
    bool acquire(const std::string& folder, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace vt
