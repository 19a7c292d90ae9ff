#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Turns each physics step, while `IsInUpdate`, by `speed` degrees per second about each chosen axis
// of its own: a steady spin that keeps pace with the simulation.
class wheelrotate : public vt::Component {
    VT_COMPONENT(wheelrotate)
public:
    void Fields(vt::FieldVisitor& f) override;
    void FixedUpdate() override;

    bool Xaxis = false, Yaxis = false, Zaxis = false;
    bool IsInUpdate = true;
    float speed = 0;
};

} // namespace vantorra
