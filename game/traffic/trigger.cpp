/*
 * Decides whom the zone holds: "car1" regardless of level, "bus1" only on the chosen city level.
 * Without a gameplay controller the level counts as 0, so that bus is not held.
 */
#include "game/traffic/trigger.h"

#include "engine/physics/collider.h"
#include "game/gameplay/game_manager_u.h"

namespace vantorra {

namespace {

int CityLevel() {
    return GameManagerU::instance ? GameManagerU::instance->setup().cityLevel() : 0;
}

} // namespace

bool trigger::holds(const vt::Collider& other) const {
    if (other.CompareTag("car1")) return true;
    return other.CompareTag("bus1") && CityLevel() == kBusHoldingCityLevel;
}

VT_REGISTER_COMPONENT(trigger)

} // namespace vantorra
