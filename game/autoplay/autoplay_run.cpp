#include "game/autoplay/autoplay_run.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/autoplay/autopilot.h"

#include <chrono>
#include <cstdio>

namespace vantorra {

AutoplayOutcome RunAutoplay(vt::Engine& engine, const AutoplaySettings& settings, std::ostream& out,
                            bool timeline) {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    const double gameStart = vt::Time::timeAsDouble();
    Autopilot pilot([&](const std::string& line) {
        if (timeline) out << "autoplay: " << line << '\n';
    });
    const double frame = 1.0 / settings.fps;
    bool gaveUp = false;
    while (!pilot.finished() && !engine.quitRequested()) {
        engine.step(frame);
        pilot.update();
        if (vt::Time::timeAsDouble() - gameStart > settings.maxGameSeconds) {
            gaveUp = true;
            break;
        }
    }
    AutoplayOutcome outcome;
    outcome.completed = pilot.result() == Autopilot::Result::Completed;
    outcome.failed = !outcome.completed;
    outcome.gameSeconds = vt::Time::timeAsDouble() - gameStart;
    outcome.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    outcome.stopsReached = pilot.stopsReached();
    outcome.faresPaid = pilot.faresPaid();
    if (gaveUp && timeline)
        out << "autoplay: gave up after " << settings.maxGameSeconds << " s of game time\n";
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: mode=%d level=%d result=%s game_s=%.1f wall_s=%.2f",
                  settings.mode, settings.level, outcome.completed ? "completed" : "failed",
                  outcome.gameSeconds, outcome.wallSeconds);
    out << line << std::endl;
    return outcome;
}

} // namespace vantorra
