#pragma once

#include "app/command_line.h"

namespace vt {

// Runs the game as the command line asks; returns the process exit code.
int RunGame(const CommandLine& options);

// True when a window can be opened (an X11 or Wayland display is set).
bool DisplayAvailable();

} // namespace vt
