#pragma once

#include "game/autoplay/autopilot.h"

#include <chrono>
#include <ostream>

namespace vt {
class Engine;
}

namespace vantorra {

struct AutoplayOutcome {
    bool completed = false;
    bool failed = false; // failed, or gave up
    // Ended from outside before the level did (the window closed, or its time was up).
    bool unfinished = false;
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
    // Takes the rewarded offers (a revive, the coin bundle) instead of refusing them.
    bool acceptOffers = false;
    // Through the menu: the bus to buy and drive (-1: the one the store shows).
    int bus = -1;
};

// One drive of the loaded gameplay scene by the Autopilot, for a caller that owns the frame clock:
// call afterFrame() after every engine step until it returns false (or the caller stops), then
// finish(). The timeline (when `timeline` is set) and the final "autoplay: ..." line go to `out`.
class AutoplayDrive {
public:
    AutoplayDrive(const AutoplaySettings& settings, std::ostream& out, bool timeline = true);

    // False once the level has ended (a completed one once its card has paid) or the autopilot gave up.
    bool afterFrame();
    // What a drive stopped before the level ended counts as.
    enum class EarlyEnd { Failure, Unfinished };
    // Writes the final line.
    AutoplayOutcome finish(EarlyEnd early);
    // Game seconds since the autopilot first saw the level.
    double gameSeconds() const { return pilot_.gameSeconds(); }

private:
    using Clock = std::chrono::steady_clock;
    // A completed level's card pays within a few frames; a card that never does ends the run anyway.
    static constexpr int kMaxSettleFrames = 60;

    bool completionSettled();

    AutoplaySettings settings_;
    std::ostream& out_;
    bool timeline_;
    Clock::time_point wallStart_;
    double gameStart_;
    Autopilot pilot_;
    bool gaveUp_ = false;
    int settleFrames_ = 0;
    long frames_ = 0;
};

// Plays the loaded gameplay scene with the Autopilot on a fixed frame clock until the level ends,
// writing the timeline (when `timeline` is set) and the final "autoplay: ..." line to `out`.
AutoplayOutcome RunAutoplay(vt::Engine& engine, const AutoplaySettings& settings, std::ostream& out,
                            bool timeline = true);

} // namespace vantorra
