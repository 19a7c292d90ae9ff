/*
 * Drops every second listed object once, at start, on quality level 0; without a quality object
 * nothing is removed.
 */
#include "game/traffic/traffic_handler.h"

#include "engine/core/game_object.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

void TrafficHandler::Fields(vt::FieldVisitor& f) {
    f("traffic", traffic);
}

void TrafficHandler::Start() {
    const QualitySettingScript* quality = QualitySettingScript::instance.get();
    if (!quality || quality->QualityLevel != 0) return;
    // With five entries, 0, 2 and 4 go; the list keeps its length.
    for (std::size_t i = 0; i < traffic.size(); i += 2)
        if (traffic[i]) vt::GameObject::Destroy(traffic[i].get());
}

VT_REGISTER_COMPONENT(TrafficHandler)

} // namespace vantorra
