#include "game/autoplay/autoplay_run.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/autoplay/autopilot.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/gameplay/first_mode_manager.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_setup.h"
#include "game/passengers/bus_stop.h"
#include "game/store/reward_text.h"

#include <cstdio>
#include <cstdlib>

namespace vantorra {

namespace {

std::string Percent(float share) {
    return std::to_string(static_cast<int>(share * 100 + 0.5f));
}

float FuelLeft() {
    GameManagerU* gm = GameManagerU::instance.get();
    return gm ? gm->fuel().level() : 1.0f;
}

// The health gauge of the city display; buses elsewhere take no damage.
float HealthLeft() {
    const FirstModeManager* counters = FirstModeManager::Instance.get();
    return counters && counters->BusHealthBar ? counters->BusHealthBar->fillAmount() : 1.0f;
}

// "summary stops=3/4 fares=1/2 coins=1400 saved=yes fuel=62 health=100 collisions=0": stops served
// and fare zones paid of the level's, the coins at the end, whether every save of the run reached
// the disk, the percent of fuel and of bus health left, and the bus's contacts with traffic and
// pedestrians.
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
           " coins=" + std::to_string(coins) + " saved=" + (EG_SaveLoad::Health().failed ? "no" : "yes") +
           " fuel=" + Percent(FuelLeft()) + " health=" + Percent(HealthLeft()) +
           " collisions=" + std::to_string(pilot.collisions());
}

// With VT_AUTOPLAY_TRACE set, the run prints the bus's pose every 150 frames at full precision: two
// runs that print the same trace drove the same, which is how speed work shows it changed nothing.
bool TraceWanted() {
    static const bool wanted = std::getenv("VT_AUTOPLAY_TRACE") != nullptr;
    return wanted;
}

void TraceBus(std::ostream& out, long frame) {
    GameManagerU* gm = GameManagerU::instance.get();
    const vt::GameObject* bus = gm ? gm->setup().bus() : nullptr;
    if (!bus) return;
    const glm::vec3 p = bus->transform().position();
    const glm::quat r = bus->transform().rotation();
    char line[200];
    std::snprintf(line, sizeof line, "autoplay: trace frame=%ld pos=%.6f,%.6f,%.6f rot=%.6f,%.6f,%.6f,%.6f",
                  frame, p.x, p.y, p.z, r.w, r.x, r.y, r.z);
    out << line << '\n';
}

} // namespace

AutoplayDrive::AutoplayDrive(const AutoplaySettings& settings, std::ostream& out, bool timeline)
    : settings_(settings), out_(out), timeline_(timeline), wallStart_(Clock::now()),
      gameStart_(vt::Time::timeAsDouble()), pilot_(
                                                [this](const std::string& line) {
                                                    if (timeline_) out_ << "autoplay: " << line << '\n';
                                                },
                                                settings.acceptOffers) {}

bool AutoplayDrive::afterFrame() {
    if (gaveUp_) return false;
    if (TraceWanted() && ++frames_ % 150 == 0) TraceBus(out_, frames_);
    if (!pilot_.finished()) {
        pilot_.update();
        if (vt::Time::timeAsDouble() - gameStart_ > settings_.maxGameSeconds) gaveUp_ = true;
        if (gaveUp_) return false;
        if (!pilot_.finished()) return true;
    }
    return !completionSettled();
}

// The completion card pays the level's reward when it first comes up, a frame or so after it is
// shown: a completed drive runs on until every reward line of the card has paid and saved.
bool AutoplayDrive::completionSettled() {
    if (pilot_.result() != Autopilot::Result::Completed) return true;
    if (++settleFrames_ > kMaxSettleFrames) return true;
    const GameManagerU* gm = GameManagerU::instance.get();
    if (!gm || !gm->levelCompletePanel) return true;
    for (const RewardText* reward : gm->levelCompletePanel->GetComponentsInChildren<RewardText>(true))
        if (reward->isActiveAndEnabled() && !reward->paid()) return false;
    return true;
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
    outcome.saved = !EG_SaveLoad::Health().failed;
    if (gaveUp_ && timeline_)
        out_ << "autoplay: gave up after " << settings_.maxGameSeconds << " s of game time\n";
    if (timeline_) out_ << "autoplay: " << Summary(pilot_) << '\n';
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
