/*
 * Holds the vehicle belonging to a "car1" collider as it enters; other tags are ignored.
 */
#include "game/traffic/trig.h"

#include "engine/physics/collider.h"
#include "game/traffic/scripted_vehicle.h"

namespace vantorra {

void Trig::OnTriggerEnter(vt::Collider& other) {
    if (other.CompareTag("car1")) scripted_vehicle::Hold(*scripted_vehicle::Of(other));
}

VT_REGISTER_COMPONENT(Trig)

} // namespace vantorra
