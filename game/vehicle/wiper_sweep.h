#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <vector>

namespace vantorra {

// The wiper blades on the windscreen: while the wiper's animator has "on" set they sweep to and
// fro, once every `sweepSeconds`; switched off they finish their sweep and lie parked.
class WiperSweep : public vt::Component {
    VT_COMPONENT(WiperSweep)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    // The blade's turn about the windscreen's normal, degrees from parked, at a phase (0 to 1) of a sweep.
    static float AngleAt(float phase, float sweepAngle);

    std::vector<vt::Ref<vt::GameObject>> blades;
    float sweepSeconds = 1.2f;
    float sweepAngle = 95;

private:
    float phase_ = 0; // 0 parked, through 0.5 fully across, back to 1
};

} // namespace vantorra
