#pragma once

#include <string>

namespace vt {

// True when a file can be created in `folder` (tried with a probe file that is removed again).
// False with the reason otherwise: a folder the game cannot write to would silently lose the save.
bool FolderIsWritable(const std::string& folder, std::string& error);

// Checks that the folder a --screenshot file goes to exists and can be written, so that the run
// fails at start and not after it has played. An empty path passes.
bool ScreenshotTargetUsable(const std::string& file, std::string& error);

} // namespace vt
