#include "game/route/gps_handler.h"

namespace vantorra {

vt::Ref<GpsHandler> GpsHandler::instance;

void GpsHandler::Awake() {
    instance = this;
}

VT_REGISTER_COMPONENT(GpsHandler)

} // namespace vantorra
