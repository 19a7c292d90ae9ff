#include "game/autoplay/autoplay_run.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/autoplay/autopilot.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/gameplay/level.h"
#include "game/passengers/bus_stop.h"

#include <chrono>
#include <cstdio>

namespace vantorra {

namespace {

// "summary stops=3/4 fares=1/2 coins=1400 saved=yes": stops served and fare zones paid of the
// level's, the coins at the end, and whether every save of the run reached the disk.
std::string Summary(const Autopilot& pilot) {
    int stops = 0, fareZones = 0;
    if (const Level* level = Level::instance.get()) {
        stops = static_cast<int>(level->gameObject().GetComponentsInChildren<BusStop>(true).size());
        std::vector<const vt::GameObject*> pending{&level->gameObject()};
        while (!pending.empty()) {
            const vt::GameObject* object = pending.back();
            pending.pop_back();
            if (object->CompareTag("BusFare")) ++fareZones;
            for (const vt::Transform* child : object->transform().children())
                pending.push_back(&child->gameObject());
        }
    }
    const int coins = SaveData::Instance ? SaveData::Instance->TotalCash : 0;
    return "summary stops=" + std::to_string(pilot.stopsReached()) + "/" + std::to_string(stops) +
           " fares=" + std::to_string(pilot.faresPaid()) + "/" + std::to_string(fareZones) +
           " coins=" + std::to_string(coins) + " saved=" + (EG_SaveLoad::Health().failed ? "no" : "yes");
}

} // namespace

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
    outcome.saved = !EG_SaveLoad::Health().failed;
    if (gaveUp && timeline)
        out << "autoplay: gave up after " << settings.maxGameSeconds << " s of game time\n";
    if (timeline) out << "autoplay: " << Summary(pilot) << '\n';
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: mode=%d level=%d result=%s game_s=%.1f wall_s=%.2f",
                  settings.mode, settings.level, outcome.completed ? "completed" : "failed",
                  outcome.gameSeconds, outcome.wallSeconds);
    out << line << std::endl;
    return outcome;
}

} // namespace vantorra
