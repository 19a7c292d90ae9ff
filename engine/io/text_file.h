#pragma once

#include <string>

namespace vt {

// Reads a whole regular file of a sane size (see ReadRegularFile) into `out`. On failure returns
// false with `error` naming the file and reason.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);

} // namespace vt
