/*
 * Exposes a traffic vehicle's settings by name and counts its contacts with bodies that are not
 * traffic; touching() in the header reads that count.
 */
#include "engine/traffic/traffic_vehicle.h"

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace vt {

VT_REGISTER_COMPONENT(TrafficVehicle)
VT_REGISTER_COMPONENT(TrafficVehiclePool)

void TrafficVehicle::Fields(FieldVisitor& f) {
    f("length", length);
    f("width", width);
    f("speedFactor", speedFactor);
    f("brokenDown", brokenDown);
}

namespace {
// A contact without a rigidbody does not count, nor does one with another traffic vehicle.
bool IsSolidOtherThanTraffic(const Collision& collision) {
    return collision.rigidbody && !collision.rigidbody->GetComponent<TrafficVehicle>();
}
} // namespace

void TrafficVehicle::OnCollisionEnter(const Collision& collision) {
    if (IsSolidOtherThanTraffic(collision)) ++touching_;
}

void TrafficVehicle::OnCollisionExit(const Collision& collision) {
    // The check keeps the count from going below zero.
    if (IsSolidOtherThanTraffic(collision) && touching_ > 0) --touching_;
}

} // namespace vt
