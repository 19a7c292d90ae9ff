#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// Turns a prop every 0.02 s of game time by `Speed` degrees about its own y axis (x when only X is
// set, z when only Z). With `stop` it slows from `stoptime` - 1 on and stands still after
// `stoptime` + 0.5, counted in steps of 0.02.
class Rotater : public vt::Component {
    VT_COMPONENT(Rotater)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    // One step: the turn, the count and, when stopping, the slowing; false once it stands still.
    bool Step();

    float Speed = 1;
    bool X = false, Y = true, Z = false;
    bool stop = false;
    float stoptime = 0;
    float count = 0;

private:
    vt::Task turn();
};

} // namespace vantorra
