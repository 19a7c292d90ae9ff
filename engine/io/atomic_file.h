#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// file or the new one, never a partial one: the text goes to a new temporary "<path>.tmp-XXXXXX" in
// the same folder, is flushed, renamed over `path`, and the folder is flushed. The temporary gets a
// name no other file has (created exclusively), so two writers never share one and a symbolic link
// planted under a temporary name is never written through. On failure returns false with `error`
// naming the file and the reason; the target is untouched unless the rename already happened.
bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error,
                 const ReplaceOptions& options = {});

// How the names of the temporaries of `path` begin.
std::string TemporaryPrefixFor(const std::string& path);

// The temporaries of `path` that are still there, e.g. left by a crash.
std::vector<std::string> LeftoverTemporaries(const std::string& path);

// Removes the temporaries a crash left behind (links are removed, never followed). Only safe when no
// other writer can be replacing `path` at the same time, e.g. under the data folder's lock.
void RemoveLeftoverTemporaries(const std::string& path);

} // namespace vt
