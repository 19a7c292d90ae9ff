#include "engine/traffic/traffic_vehicle.h"

namespace vt {

VT_REGISTER_COMPONENT(TrafficVehicle)
VT_REGISTER_COMPONENT(TrafficVehiclePool)

void TrafficVehicle::Fields(FieldVisitor& f) {
    f("length", length);
    f("width", width);
    f("speedFactor", speedFactor);
}

} // namespace vt
