/*
 * Exposes the showroom's object references as named fields and adds no behaviour.
 */
#include "game/store/bus_showroom.h"

namespace vantorra {

void Bus::Fields(vt::FieldVisitor& f) {
    f("allBuses", allBuses);
    f("buses", buses);
    f("wheelModel", wheelModel);
    f("busLights", busLights);
}

VT_REGISTER_COMPONENT(Bus)

} // namespace vantorra
