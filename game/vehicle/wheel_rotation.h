#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Spins a wheel of a scripted vehicle about its own x axis by a fixed amount each frame
// (-400 x `speed` degrees), except while the game is paused. Disable it to stop the wheel.
class WheelRotation : public vt::Component {
    VT_COMPONENT(WheelRotation)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    float speed = 4;
};

} // namespace vantorra
