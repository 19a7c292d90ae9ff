#pragma once

#include "engine/ui/selectable.h"

namespace vantorra {

// An on-screen pedal (gas, brake, hand brake): pressed while a finger holds it, and also pressed
// or released by the game. The pedal named "Gas" keeps itself pressed while cruise control is on.
class BusPedal : public vt::Selectable {
    VT_COMPONENT(BusPedal)
public:
    void Update() override;

    bool pressed() const { return pressed_; }
    void setPressed(bool on) { pressed_ = on; }
};

} // namespace vantorra
