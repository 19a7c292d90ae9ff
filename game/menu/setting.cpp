/*
 * Loads the stored traffic density into a slider and its label, and writes the player's changes
 * back. Start fills the row from the preferences; after that the slider's event calls
 * TrafficDensity, which stores the new value and refreshes the label.
 */
#include "game/menu/setting.h"

#include "engine/io/preferences.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/preference_keys.h"
#include "game/environment/quality_setting_script.h"
#include "game/traffic/traffic_density_default.h"

#include <cmath>
#include <string>

namespace vantorra {

void Setting::Fields(vt::FieldVisitor& f) {
    f("TrafficSlider", TrafficSlider);
    f("TrafficValueText", TrafficValueText);
}

void Setting::Start() {
    // Must come before the read below, so that a default is in place when the player has not
    // chosen yet.
    EnsureTrafficDensityDefault();
    const int density = vt::Preferences::GetInt(PreferenceKeys::TrafficDensity);
    if (TrafficSlider) {
        if (const QualitySettingScript* quality = QualitySettingScript::instance.get())
            TrafficSlider->setMaxValue(static_cast<float>(quality->MaxTraffic));
        // Set after the maximum, so the value meets the new range, and without notifying, so that
        // showing it does not store it again.
        TrafficSlider->SetValueWithoutNotify(static_cast<float>(density));
    }
    showValue(density);
}

void Setting::TrafficDensity() {
    if (!TrafficSlider) return;
    // Rounds to the nearest whole car: 4.6 is stored as 5.
    const int density = static_cast<int>(std::lround(TrafficSlider->value()));
    vt::Preferences::SetInt(PreferenceKeys::TrafficDensity, density);
    showValue(density);
}

void Setting::showValue(int density) {
    if (!TrafficValueText) return;
    TrafficValueText->setText(density == 0 ? std::string("NONE")
                                           : std::to_string(density) + (density == 1 ? " CAR" : " CARS"));
}

VT_REGISTER_COMPONENT(Setting,
                      [](vt::Operations<Setting>& ops) { ops("TrafficDensity", &Setting::TrafficDensity); })

} // namespace vantorra
