/*
 * Narrows the shared hold zone to colliders tagged "car1" and applies the vehicle layer rules when
 * it wakes.
 */
#include "game/traffic/player_car_traffic.h"

#include "engine/physics/collider.h"
#include "game/traffic/scripted_vehicle.h"

namespace vantorra {

void PlayerCarTraffic::Awake() {
    scripted_vehicle::ApplyLayers();
}

bool PlayerCarTraffic::holds(const vt::Collider& other) const {
    return other.CompareTag("car1");
}

VT_REGISTER_COMPONENT(PlayerCarTraffic)

} // namespace vantorra
