#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vt {

// The steps of a crash-safe replacement, in order.
enum class ReplaceStep { OpenTemporary, WriteTemporary, FlushTemporary, Rename, FlushFolder };

const char* ToString(ReplaceStep step);

struct ReplaceOptions {
    // fsync the temporary file before the rename and the folder after it. Turning this off keeps
    // the replacement atomic against a crash of the process, but not against a power loss.
    bool flush = true;
    // Called before each step; returning true stops the replacement there as if the process had
    // died: nothing is cleaned up. Lets tests show what a crash at each point leaves on disk.
    std::function<bool(ReplaceStep)> interruptBefore = {};
};

// Replaces the file at `path` with `contents`, so that a crash at any moment leaves either the old
// file or the new one, never a partial one: the text goes to "<path>.tmp" in the same folder, is
// flushed, renamed over `path`, and the folder is flushed. A temporary left by an earlier crash is
// overwritten. On failure returns false with `error` naming the file and the reason; the target is
// untouched unless the rename already happened.
bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error,
                 const ReplaceOptions& options = {});

// The temporary file a replacement of `path` writes first.
std::string TemporaryPathFor(const std::string& path);

} // namespace vt
