/*
 * Destroys an entering collider's own object when that object has the matching tag, and ignores
 * others.
 */
#include "game/passengers/passenger_destroy.h"

#include "engine/physics/collider.h"

namespace vantorra {

void PassengerDestroy::OnTriggerEnter(vt::Collider& other) {
    if (other.CompareTag("station1")) vt::GameObject::Destroy(&other.gameObject());
}

VT_REGISTER_COMPONENT(PassengerDestroy)

} // namespace vantorra
