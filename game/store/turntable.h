#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Turns its object slowly about the vertical axis, as a showroom's turntable does.
class Turntable : public vt::Component {
    VT_COMPONENT(Turntable)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    float degreesPerSecond = 10;
};

} // namespace vantorra
