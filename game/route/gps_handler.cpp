#include "game/route/gps_handler.h"

namespace vantorra {

vt::SingleInstance<GpsHandler> GpsHandler::instance;

void GpsHandler::Awake() {
    instance.claim(*this);
}

VT_REGISTER_COMPONENT(GpsHandler)

} // namespace vantorra
