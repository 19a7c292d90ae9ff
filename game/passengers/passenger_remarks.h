#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Passenger remarks and driver replies, on the gameplay controller's object. The remarks arrive
// with the passenger subsystem.
class PassengerRemarks : public vt::Component {
    VT_COMPONENT(PassengerRemarks)
};

} // namespace vantorra
