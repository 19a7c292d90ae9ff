#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Opens the main menu (build index 1), from a notice's button.
class PushNotification : public vt::Component {
    VT_COMPONENT(PushNotification)
public:
    void changeScene();
};

} // namespace vantorra
