#pragma once

namespace vt {

// What the player asked for on the command line before the game started: a mode and a level to
// play at once (0 when not given). The game's start-up reads it when it sets the level up.
struct LaunchRequest {
    int mode = 0;
    int level = 0;

    static LaunchRequest& Current();
    static void Reset() { Current() = LaunchRequest{}; }
};

} // namespace vt
