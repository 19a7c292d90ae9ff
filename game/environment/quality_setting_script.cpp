#include "game/environment/quality_setting_script.h"

#include <array>

namespace vantorra {

vt::SingleInstance<QualitySettingScript> QualitySettingScript::instance;

void QualitySettingScript::Fields(vt::FieldVisitor& f) {
    f("QualityLevel", QualityLevel);
    f("MaxTraffic", MaxTraffic);
    f("defaultTraffic", defaultTraffic);
    f("NpcDensity", NpcDensity);
}

void QualitySettingScript::Awake() {
    instance.keepFirstForRun(*this);
}

std::optional<float> QualitySettingScript::FarClipDistance(int qualityLevel) {
    static constexpr std::array<float, 4> kFarClip{200, 300, 500, 800};
    if (qualityLevel < 0 || qualityLevel >= static_cast<int>(kFarClip.size())) return std::nullopt;
    return kFarClip[static_cast<std::size_t>(qualityLevel)];
}

VT_REGISTER_COMPONENT(QualitySettingScript)

} // namespace vantorra
