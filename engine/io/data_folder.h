#pragma once

#include <string>

namespace vt {

// Where the game keeps its files: the override when given, else $XDG_DATA_HOME/vantorra,
// else ~/.local/share/vantorra. The folder is created if missing; on failure `error` says why
// and the result is empty.
std::string ResolveDataFolder(const std::string& override, std::string& error);

} // namespace vt
