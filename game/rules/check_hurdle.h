#pragma once

#include "engine/core/component.h"

namespace vt {
class Animator;
class AudioSource;
} // namespace vt

namespace vantorra {

// A vehicle that flashes its headlights at what lies ahead on the hurdle layer, and one in three
// of them honks as well.
class CheckHurdle : public vt::Component {
    VT_COMPONENT(CheckHurdle)
public:
    static constexpr int kHurdleLayer = 22;
    static constexpr float kHornVolume = 0.5f;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;

    float Distance = 500;
    vt::Ref<vt::AudioSource> HornSound;
    vt::Ref<vt::Animator> HeadLights;
    int r = 0;
};

} // namespace vantorra
