#pragma once

#include "app/command_line.h"

#include <string>

namespace vt {

// Runs the game as the command line asks; returns the process exit code.
int RunGame(const CommandLine& options);

// Prepares the session and progress records for a level as the level selection does: the mode,
// the mode's last-selected level, the level in the mode's unlocked list (the record is written), and
// an owned bus as the selected one. Needs a running engine. False (with the reason) for a mode the
// mode table does not have or a level the mode does not have.
bool PrepareLevelLaunch(int mode, int level, std::string& error);

// Prepares the progress for a level the autopilot chooses through the menu: the level is unlocked
// in its mode (and the race mode opened for a mode with an opponent) and the record written, so that
// the menu offers it. The mode and the level are left for the menu to choose.
bool PrepareMenuLaunch(int mode, int level, std::string& error);

// The scene to start in: --scene, else the splash with --from-menu, else the scene of --mode in the
// mode table, else the splash (0).
int StartScene(const CommandLine& options);

// True when a window can be opened (an X11 or Wayland display is set).
bool DisplayAvailable();

} // namespace vt
