// The autopilot among the traffic: following, red lights, jams and the bus's collisions.

#include "engine/core/game_object.h"
#include "engine/traffic/traffic_system.h"
#include "engine/vehicle/vehicle_ai_driver.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/collision_counter.h"
#include "game/gameplay/game_manager_u.h"
#include "game/traffic/traffic_component.h"

#include <algorithm>
#include <cstdio>

namespace vantorra {

vt::TrafficSystem* Autopilot::trafficSystem() const {
    GameManagerU* gm = GameManagerU::instance.get();
    const TrafficComponent* traffic = gm ? gm->trafficController.get() : nullptr;
    return traffic ? traffic->trafficSystem.get() : nullptr;
}

int Autopilot::collisions() const {
    return collisions_ ? collisions_->count() : 0;
}

void Autopilot::watchCollisions() {
    if (!collisions_) return;
    // Pressed against a vehicle (which halts while it touches the bus): the two would only grind on.
    if (!collisions_->touching())
        touchingSince_ = -1;
    else if (touchingSince_ < 0)
        touchingSince_ = gameSeconds();
    else if (gameSeconds() - touchingSince_ > kTouchingSeconds && clearJam("pressed against traffic"))
        touchingSince_ = -1;
    if (collisions_->count() == notedCollisions_) return;
    notedCollisions_ = collisions_->count();
    const glm::vec3 at = collisions_->transform().position();
    const glm::vec3 other = collisions_->lastAt();
    const auto* bus = collisions_->gameObject().GetComponent<vt::VehicleController>();
    char where[160];
    std::snprintf(where, sizeof where,
                  " near x %.0f, z %.0f (%.0f m ahead, %.0f m to the right), bus at %.1f m/s: ", at.x, at.z,
                  other.z, other.x, bus ? bus->speed() / 3.6f : 0.0f);
    note("collision with " + collisions_->lastWith() + where + collisions_->lastState());
}

bool Autopilot::keepBehindTraffic(vt::VehicleController& vehicle) {
    auto* driver = vehicle.gameObject().GetComponent<vt::VehicleAIDriver>();
    if (!driver || driver->path().empty()) return false;
    const float own = slowForCheck_ ? std::min(speedLimit(), kSpeedCheckKmh) : speedLimit();
    const float busSpeed = vehicle.speed() / 3.6f;
    TrafficAhead limit;
    if (vt::TrafficSystem* traffic = trafficSystem()) {
        const TrafficAhead::Bus bus{driver->progress(), kBusFront, kBusHalfWidth, busSpeed};
        std::vector<TrafficAhead::Vehicle> vehicles;
        for (const vt::TrafficVehicle* v : traffic->vehicles())
            vehicles.push_back(
                {v->transform().position(), v->transform().forward(), v->speed(), v->length, v->width});
        limit =
            TrafficAhead::Tighter(TrafficAhead::BehindVehicles(driver->path(), bus, vehicles),
                                  TrafficAhead::BeforeTheFront(vehicle.transform().position(),
                                                               vehicle.transform().forward(), bus, vehicles));
        limit = TrafficAhead::Tighter(limit, TrafficAhead::AlongTheSweep(driver->path(),
                                                                         vehicle.transform().position(),
                                                                         vehicle.transform().forward(), bus,
                                                                         driver->lookAhead, vehicles));
        if (const vt::LaneGraph* lanes = traffic->lanes()) {
            const auto light = [traffic](int junction, int approach) {
                return traffic->lightState(junction, approach);
            };
            limit = TrafficAhead::Tighter(limit, TrafficAhead::AtLights(driver->path(), bus, *lanes, light));
        }
    }
    driver->speedLimit = std::min(own, limit.speed * 3.6f);
    noteTraffic(limit, busSpeed);
    // Held: a red light, or traffic that leaves the bus no more than a crawl, which a bus on a slope
    // may not manage from standing; a bus that stands while it may go is stuck.
    return limit.cause == TrafficAhead::Cause::Light ||
           (limit.cause == TrafficAhead::Cause::Vehicle && limit.speed < kHeldSpeed);
}

void Autopilot::noteTraffic(const TrafficAhead& limit, float busSpeed) {
    using Cause = TrafficAhead::Cause;
    const Cause holding = limit.speed < kStuckSpeed ? limit.cause : Cause::None;
    if (holding != heldBy_) {
        if (holding == Cause::Light) note("stopping for a red light");
        if (holding == Cause::Vehicle) note("waiting behind traffic");
        heldBy_ = holding;
    }
    // The wait lasts while the bus stands, though the limit may flicker at the edge of a gap.
    if (holding == Cause::Light || busSpeed >= kStuckSpeed)
        trafficWaitSince_ = -1;
    else if (holding == Cause::Vehicle && trafficWaitSince_ < 0)
        trafficWaitSince_ = gameSeconds();
    // A vehicle that does not move on may itself be waiting for the bus.
    if (trafficWaitSince_ >= 0 && gameSeconds() - trafficWaitSince_ > kTrafficWaitSeconds) {
        clearJam("traffic has not moved on");
        trafficWaitSince_ = gameSeconds();
    }
}

// As the respawn button does, the traffic around the bus is taken away.
bool Autopilot::clearJam(const char* why) {
    GameManagerU* gm = GameManagerU::instance.get();
    TrafficComponent* traffic = gm ? gm->trafficController.get() : nullptr;
    if (!traffic) return false;
    traffic->ClearTrafic();
    note(std::string(why) + ": the traffic around the bus cleared");
    return true;
}

bool Autopilot::trafficBeside(const glm::vec3& at) const {
    const vt::TrafficSystem* traffic = trafficSystem();
    if (!traffic) return false;
    for (const vt::TrafficVehicle* v : traffic->vehicles()) {
        const glm::vec3 d = v->transform().position() - at;
        if (d.x * d.x + d.z * d.z < kJamReach * kJamReach) return true;
    }
    return false;
}

} // namespace vantorra
