#include "game/passengers/passenger_remarks.h"

namespace vantorra {

VT_REGISTER_COMPONENT(PassengerRemarks)

} // namespace vantorra
