/*
 * Holds the walking paths that Cutsen_Manager looks up on the active bus model.
 */
#include "game/passengers/bus_paths.h"

namespace vantorra {

void Bus_Paths::Fields(vt::FieldVisitor& f) {
    f("InPaths", InPaths);
    f("OutPaths", OutPaths);
}

VT_REGISTER_COMPONENT(Bus_Paths)

} // namespace vantorra
