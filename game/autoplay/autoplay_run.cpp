#include "game/autoplay/autoplay_run.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

#include <cstdio>

namespace vantorra {

AutoplayDrive::AutoplayDrive(const AutoplaySettings& settings, std::ostream& out, bool timeline)
    : settings_(settings), out_(out), timeline_(timeline), wallStart_(Clock::now()),
      gameStart_(vt::Time::timeAsDouble()), pilot_([this](const std::string& line) {
          if (timeline_) out_ << "autoplay: " << line << '\n';
      }) {}

bool AutoplayDrive::afterFrame() {
    if (pilot_.finished() || gaveUp_) return false;
    pilot_.update();
    if (vt::Time::timeAsDouble() - gameStart_ > settings_.maxGameSeconds) gaveUp_ = true;
    return !pilot_.finished() && !gaveUp_;
}

AutoplayOutcome AutoplayDrive::finish(EarlyEnd early) {
    AutoplayOutcome outcome;
    outcome.completed = pilot_.result() == Autopilot::Result::Completed;
    outcome.unfinished = early == EarlyEnd::Unfinished && !pilot_.finished() && !gaveUp_;
    outcome.failed = !outcome.completed && !outcome.unfinished;
    outcome.gameSeconds = vt::Time::timeAsDouble() - gameStart_;
    outcome.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart_).count();
    outcome.stopsReached = pilot_.stopsReached();
    outcome.faresPaid = pilot_.faresPaid();
    if (gaveUp_ && timeline_)
        out_ << "autoplay: gave up after " << settings_.maxGameSeconds << " s of game time\n";
    const char* result = outcome.completed ? "completed" : outcome.unfinished ? "unfinished" : "failed";
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: mode=%d level=%d result=%s game_s=%.1f wall_s=%.2f",
                  settings_.mode, settings_.level, result, outcome.gameSeconds, outcome.wallSeconds);
    out_ << line << std::endl;
    return outcome;
}

AutoplayOutcome RunAutoplay(vt::Engine& engine, const AutoplaySettings& settings, std::ostream& out,
                            bool timeline) {
    AutoplayDrive drive(settings, out, timeline);
    const double frame = 1.0 / settings.fps;
    bool going = true;
    while (going && !engine.quitRequested()) {
        engine.step(frame);
        going = drive.afterFrame();
    }
    // A game that quits before the level ends has failed it.
    return drive.finish(AutoplayDrive::EarlyEnd::Failure);
}

} // namespace vantorra
