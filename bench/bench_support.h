#pragma once

#include <string>
#include <string_view>

namespace vt::bench {

// A scratch folder for file benchmarks, under $VT_BENCH_DIR when set (to measure a particular
// disk), else under the system's temporary folder; removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The least a crash-safe replacement can do, as the yardstick for ours: open, write, fsync,
// close, rename, fsync the folder, with no checks beyond aborting on failure.
void BareWriteFlushRename(const std::string& path, std::string_view bytes);

// About 1 KB of text shaped like a save file.
std::string SampleText1KB();

} // namespace vt::bench
