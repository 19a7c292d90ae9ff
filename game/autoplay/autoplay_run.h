#pragma once

#include <ostream>

namespace vt {
class Engine;
}

namespace vantorra {

struct AutoplayOutcome {
    bool completed = false;
    bool failed = false; // failed, or gave up
    double gameSeconds = 0;
    double wallSeconds = 0;
    int stopsReached = 0;
    int faresPaid = 0;
    bool saved = true; // every save of the run was written
};

struct AutoplaySettings {
    int mode = 1;
    int level = 1;
    int fps = 30;
    // The autopilot gives up (a failure) after this much game time.
    double maxGameSeconds = 1800;
};

// Plays the loaded gameplay scene with the Autopilot on a fixed frame clock until the level ends,
// writing the timeline (when `timeline` is set) and the final "autoplay: ..." line to `out`.
AutoplayOutcome RunAutoplay(vt::Engine& engine, const AutoplaySettings& settings, std::ostream& out,
                            bool timeline = true);

} // namespace vantorra
