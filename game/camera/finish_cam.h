#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The race finish camera: keeps turning to look at the player's bus.
class FinishCam : public vt::Component {
    VT_COMPONENT(FinishCam)
public:
    void Update() override;
};

} // namespace vantorra
