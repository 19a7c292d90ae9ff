#include "game/traffic/traffic_component.h"

namespace vantorra {

void TrafficComponent::Fields(vt::FieldVisitor& f) {
    f("nrOfVehicles", nrOfVehicles);
    f("minDistanceToAdd", minDistanceToAdd);
    f("distanceToRemove", distanceToRemove);
}

VT_REGISTER_COMPONENT(TrafficComponent, [](vt::Operations<TrafficComponent>& ops) {
    ops("ClearTrafic", &TrafficComponent::ClearTrafic);
})

} // namespace vantorra
