#include "game/passengers/passenger_trigger.h"

namespace vantorra {

VT_REGISTER_COMPONENT(PassengerTrigger)

} // namespace vantorra
