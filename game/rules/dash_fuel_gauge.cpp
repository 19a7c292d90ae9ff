/*
 * Turns a fill into a needle angle and switches the warning lamp on request. Awake applies the
 * stored level, so one set earlier is not lost.
 */
#include "game/rules/dash_fuel_gauge.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace vantorra {

void DashFuelGauge::Fields(vt::FieldVisitor& f) {
    f("needle", needle);
    f("lowLamp", lowLamp);
    f("emptyAngle", emptyAngle);
    f("fullAngle", fullAngle);
}

void DashFuelGauge::Awake() {
    setLevel(level_);
}

// Linear between the two marks: with the defaults, a fill of 0.25 gives 60 + (-120) * 0.25 = 30
// degrees.
float DashFuelGauge::angleFor(float level) const {
    return emptyAngle + (fullAngle - emptyAngle) * std::clamp(level, 0.0f, 1.0f);
}

void DashFuelGauge::setLevel(float level) {
    level_ = std::clamp(level, 0.0f, 1.0f);
    if (needle) needle->transform().setLocalEulerAngles({0, 0, angleFor(level_)});
}

void DashFuelGauge::setLow(bool low) {
    if (lowLamp) lowLamp->SetActive(low);
}

VT_REGISTER_COMPONENT(DashFuelGauge)

} // namespace vantorra
