#pragma once

#include "engine/core/component.h"

#include <vector>

namespace vt {
class AudioSource;
}

namespace vantorra {

// The spoken and effect sounds of a gameplay scene and its radio, one per scene, held by the
// gameplay controller as `SoundsManager`. The clips and the ducking arrive with the sound
// subsystem; the operations exist so that their callers are final.
class SoundManager : public vt::Component {
    VT_COMPONENT(SoundManager)
public:
    void Fields(vt::FieldVisitor& f) override;

    virtual void RouteStart_SFX() {}
    virtual void Pickup_SFX() {}
    virtual void Afterpick_SFX() {}
    virtual void Drop_SFX() {}
    virtual void Refreshment_SFX() {}
    virtual void Weather_SFX() {}
    virtual void GiftPickSFX() {}
    virtual void DoorOpen_SFX() {}
    virtual void DoorClose_SFX() {}
    // Tunes radio channel num.
    virtual void _SetupRadio(int num) { tempChannel = num; }
    virtual void StopBgSound() {}
    // The music and effects sliders of the scene: set the volumes they name (the music sources;
    // the effect sources and the listener) and store them in the record.
    void bgMusicSlider(float value);
    void SFXSlider(float value);

    vt::Ref<vt::GameObject> RadioPanel;
    // The sources that the music slider and the effects slider control.
    std::vector<vt::Ref<vt::AudioSource>> Bg_Sounds;
    std::vector<vt::Ref<vt::AudioSource>> SoundEffects;
    float ExtraSoundTimer = 20;
    int tempChannel = 0;
};

} // namespace vantorra
