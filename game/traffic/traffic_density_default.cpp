/*
 * Seeds one preference: if the key is absent, it stores the default of the current quality object,
 * or 0 when there is none.
 */
#include "game/traffic/traffic_density_default.h"

#include "engine/io/preferences.h"
#include "game/core/preference_keys.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

void EnsureTrafficDensityDefault() {
    if (vt::Preferences::HasKey(PreferenceKeys::TrafficDensity)) return;
    const QualitySettingScript* quality = QualitySettingScript::instance.get();
    vt::Preferences::SetInt(PreferenceKeys::TrafficDensity, quality ? quality->defaultTraffic : 0);
}

} // namespace vantorra
