#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The bus's interaction sender and dashboard holder, one on every bus template. Telling touched
// objects arrives with the passenger subsystem.
class PassengerTrigger : public vt::Component {
    VT_COMPONENT(PassengerTrigger)
public:
    // The city level number passed to every touched object.
    int tempLevelNum = 0;
};

} // namespace vantorra
