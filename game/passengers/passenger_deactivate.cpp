/*
 * Destroys the very object that carries the touching collider, so the tag must sit on that object.
 */
#include "game/passengers/passenger_deactivate.h"

#include "engine/physics/collider.h"

namespace vantorra {

void PassengerDeactivate::OnTriggerEnter(vt::Collider& other) {
    if (other.CompareTag("passenger")) vt::GameObject::Destroy(&other.gameObject());
}

VT_REGISTER_COMPONENT(PassengerDeactivate)

} // namespace vantorra
