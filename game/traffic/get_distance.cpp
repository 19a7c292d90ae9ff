/*
 * Stops a car when a matching zone touches it and restarts it in two stages. Leaving the zone sets
 * released_; Update then waits until the bus is far enough away and starts the delayed Restart.
 * Entering a zone again cancels whichever stage is pending.
 */
#include "game/traffic/get_distance.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/physics/collider.h"
#include "game/gameplay/game_manager_u.h"
#include "game/traffic/scripted_vehicle.h"

#include <glm/geometric.hpp>

#include <limits>

namespace vantorra {

void get_distance::Fields(vt::FieldVisitor& f) {
    f("distance", distance);
}

bool get_distance::holdsMe(vt::Collider& other) {
    if (other.CompareTag("PlayerTrafic")) return true;
    // Another car's zone; this car's own zone touching something is no reason to wait.
    return other.CompareTag("trafic") && scripted_vehicle::Of(other) != &gameObject();
}

void get_distance::OnTriggerEnter(vt::Collider& other) {
    if (!holdsMe(other)) return;
    // Without this, a restart already counting down would set the car off inside the zone.
    StopCoroutine(VT_OP(get_distance, Restart));
    released_ = false;
    scripted_vehicle::Hold(gameObject());
}

void get_distance::OnTriggerExit(vt::Collider& other) {
    if (holdsMe(other)) released_ = true;
}

float get_distance::distanceToBus() const {
    const vt::GameObject* bus = GameManagerU::instance ? GameManagerU::instance->setup().bus() : nullptr;
    // With no bus the distance is infinite, so it does not block the restart.
    if (!bus) return std::numeric_limits<float>::infinity();
    return glm::distance(bus->transform().position(), transform().position());
}

void get_distance::Update() {
    if (!released_ || distanceToBus() < distance) return;
    // Cleared first, so one exit starts one countdown and not one on each update.
    released_ = false;
    StartCoroutine(Restart(), VT_OP(get_distance, Restart));
}

vt::Task get_distance::Restart() {
    co_await vt::Wait(kRestartDelay);
    scripted_vehicle::Release(gameObject());
}

VT_REGISTER_COMPONENT(get_distance)

} // namespace vantorra
