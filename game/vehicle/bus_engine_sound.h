#pragma once

#include "engine/core/component.h"

namespace vt {
class AudioSource;
}

namespace vantorra {

// The bus's engine as heard in the cabin and outside: both loops follow the engine speed in pitch
// and loudness while the engine runs, and fall silent when it is off. Which of the two is heard is
// the cabin switch's choice.
class BusEngineSound : public vt::Component {
    VT_COMPONENT(BusEngineSound)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    // 0 at idle, 1 at the top of the rev range.
    float revShare() const;
    static float PitchFor(float share, float idlePitch, float topPitch);

    vt::Ref<vt::AudioSource> interior;
    vt::Ref<vt::AudioSource> exterior;
    float idleRpm = 700;
    float maxRpm = 2600;
    float idlePitch = 0.8f;
    float topPitch = 1.9f;
    float interiorVolume = 0.3f;
    float exteriorVolume = 0.45f;

private:
    void drive(vt::AudioSource* source, float volume, float share, bool running) const;
};

} // namespace vantorra
