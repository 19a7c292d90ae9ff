#include "game/autoplay/race_pilot.h"

#include "engine/vehicle/vehicle_ai_driver.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/world/lane_route.h"
#include "engine/world/world_geometry.h"
#include "game/core/game_manager.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level.h"
#include "game/race/position_counter.h"

#include <glm/geometric.hpp>

namespace vantorra {

namespace {

// How far the shown opponent still is from the line, for the timeline.
std::string opponentGap(const vt::GameObject& finish) {
    GameManagerU& gm = *GameManagerU::instance;
    const vt::GameObject* opponent =
        gm.OpponentBus1 && gm.OpponentBus1->activeSelf() ? gm.OpponentBus1.get() : gm.OpponentBus2.get();
    if (!opponent) return "";
    const float metres = glm::distance(opponent->transform().position(), finish.transform().position());
    return " (the opponent " + std::to_string(static_cast<int>(metres)) + " m behind)";
}

// The lanes' line, evenly spaced: the driver judges a bend by its points, and the lanes' short
// segments through a curve read as tight corners, so it would slow far more than the road asks.
std::vector<glm::vec3> Resampled(std::vector<glm::vec3> points, float spacing) {
    const vt::Polyline line(std::move(points));
    if (line.empty()) return line.points();
    std::vector<glm::vec3> out;
    for (float s = 0; s < line.length(); s += spacing)
        out.push_back(line.pointAt(s));
    out.push_back(line.points().back());
    return out;
}

} // namespace

bool RacePilot::plan(const Note& note) {
    GameManagerU& gm = *GameManagerU::instance;
    vt::GameObject* bus = gm.setup().bus();
    auto* vehicle = bus ? bus->GetComponentInChildren<vt::VehicleController>(true) : nullptr;
    const vt::GameObject* finish = Level::instance ? Level::instance->finistPosition.get() : nullptr;
    if (!vehicle || !finish) {
        note("gave up: the race has no bus or no finish");
        return false;
    }
    const glm::vec3 from = vehicle->transform().position();
    // The finish stands on the road's centre line: the line is aimed at a point past it on this
    // side, so the lanes lead straight over it rather than to the far side's lanes.
    const glm::vec3 to = finish->transform().position() + finish->transform().right() * kSideMetres +
                         finish->transform().forward() * kPastFinishMetres;
    std::vector<glm::vec3> points;
    if (const vt::WorldGeometry* geometry = vt::WorldGeometry::Active(); geometry && geometry->world())
        points = vt::PlanLaneRoute(geometry->lanes(), from, vehicle->transform().forward(), to);
    if (points.empty()) {
        note("no lanes lead to the finish; driving straight at it");
        points = {from, to};
    }
    auto* driver = vehicle->gameObject().GetComponent<vt::VehicleAIDriver>();
    if (!driver) driver = vehicle->gameObject().AddComponent<vt::VehicleAIDriver>();
    driver->speedLimit = vehicle->topSpeed();
    driver->lookAhead = 14;
    driver->lateralAcceleration = kCornering;
    driver->keepDistance = kKeepDistance;
    // The drive runs on past the line instead of stopping at it.
    driver->stopDistance = -kRunOutMetres;
    driver->SetPath(Resampled(std::move(points), kSpacing));
    driver->setEnabled(true);
    return true;
}

void RacePilot::update(double gameSeconds, const Note& note) {
    if (!racing_) {
        // The countdown keeps the bus on the grid until the go signal.
        if (!GameManager::Instance().StartGamePlay) return;
        racing_ = plan(note);
        if (racing_) note("go: racing to the finish");
        return;
    }
    const vt::GameObject* finish = Level::instance ? Level::instance->finistPosition.get() : nullptr;
    const PositionCounter* zone = finish ? finish->GetComponent<PositionCounter>() : nullptr;
    if (zone && zone->outcome() != PositionCounter::Outcome::Racing) {
        if (!decided_)
            note(zone->outcome() == PositionCounter::Outcome::Won
                     ? "first over the finish line" + opponentGap(*finish)
                     : "second over the finish line");
        decided_ = true;
        return;
    }
    if (PositionCounter::FinishCounter > 0 && !opponentFirstNoted_) {
        opponentFirstNoted_ = true;
        note("the opponent crossed the finish line first");
    }
    vt::GameObject* bus = GameManagerU::instance->setup().bus();
    auto* vehicle = bus ? bus->GetComponentInChildren<vt::VehicleController>(true) : nullptr;
    if (!vehicle) return;
    // Pushed off its line (a knock from the opponent): it plans again from where it is.
    if (const auto* driver = vehicle->gameObject().GetComponent<vt::VehicleAIDriver>();
        driver && !driver->path().empty()) {
        const glm::vec3 onLine = driver->path().pointAt(driver->progress());
        const glm::vec3 off = vehicle->transform().position() - onLine;
        if (glm::length(glm::vec2(off.x, off.z)) > kStrayMetres) {
            note("off the racing line; planning the race again");
            plan(note);
            return;
        }
    }
    if (vehicle->speed() >= kStandingKmh) {
        standingSince_ = -1;
        return;
    }
    if (standingSince_ < 0) standingSince_ = gameSeconds;
    if (gameSeconds - standingSince_ > kStuckSeconds) {
        note("standing still; planning the race again");
        standingSince_ = -1;
        plan(note);
    }
}

} // namespace vantorra
