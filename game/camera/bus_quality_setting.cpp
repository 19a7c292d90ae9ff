/*
 * Switches a list of objects on or off together, with both operations going through one setter and
 * registered under their names.
 */
#include "game/camera/bus_quality_setting.h"

namespace vantorra {

void BusQualitySetting::Fields(vt::FieldVisitor& f) {
    f("Interiorobject", Interiorobject);
}

void BusQualitySetting::Enable() {
    setShown(true);
}

void BusQualitySetting::Disable() {
    setShown(false);
}

void BusQualitySetting::setShown(bool shown) {
    // Empty references are skipped, so the list may have gaps.
    for (const auto& object : Interiorobject)
        if (object) object->SetActive(shown);
}

VT_REGISTER_COMPONENT(BusQualitySetting, [](vt::Operations<BusQualitySetting>& ops) {
    ops("Enable", &BusQualitySetting::Enable);
    ops("Disable", &BusQualitySetting::Disable);
})

} // namespace vantorra
