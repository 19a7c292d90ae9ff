#pragma once

#include "app/command_line.h"

#include <string>

namespace vt {

// Runs the game as the command line asks; returns the process exit code.
int RunGame(const CommandLine& options);

// Prepares the session and progress records for a level as the level selection does: the mode,
// the mode's last-selected level, the level in the mode's unlocked list (the record is written), and
// an owned bus as the selected one. Needs a running engine. False (with the reason) for a mode outside
// 1 to 4 or a level the mode does not have.
bool PrepareLevelLaunch(int mode, int level, std::string& error);

// True when a window can be opened (an X11 or Wayland display is set).
bool DisplayAvailable();

} // namespace vt
