#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The fuel gauge on the bus's dashboard: a needle turning on its dial from the empty mark (an
// empty tank) to the full one, and a warning lamp lit while the tank is low. The fuel tank sets
// it together with the heads-up gauge.
class DashFuelGauge : public vt::Component {
    VT_COMPONENT(DashFuelGauge)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;

    // The fill, clamped to 0 to 1, turns the needle.
    void setLevel(float level);
    float level() const { return level_; }
    void setLow(bool low);
    // The needle's angle about the dial's axis for a fill (degrees).
    float angleFor(float level) const;

    vt::Ref<vt::GameObject> needle;
    vt::Ref<vt::GameObject> lowLamp;
    float emptyAngle = 60;
    float fullAngle = -60;

private:
    float level_ = 1;
};

} // namespace vantorra
