#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <optional>

namespace vantorra {

// The device's quality level, fixed once per run; created in the first scene and kept across
// scene loads. The choice by device memory arrives with the quality subsystem; until then the
// scene's values stand.
class QualitySettingScript : public vt::Component {
    VT_COMPONENT(QualitySettingScript)
public:
    static vt::SingleInstance<QualitySettingScript> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;

    // The far clip distance of a gameplay camera at a quality level: 200, 300, 500, 800; none for
    // a level outside 0 to 3.
    static std::optional<float> FarClipDistance(int qualityLevel);

    int QualityLevel = 3;
    int MaxTraffic = 10;
    int defaultTraffic = 5;
    int NpcDensity = 15;
};

} // namespace vantorra
