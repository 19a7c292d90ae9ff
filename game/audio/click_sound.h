#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace vt {
class AudioSource;
}

namespace vantorra {

// The button click of the whole run. Callers test that `instance` exists before Click().
class ClickSound : public vt::Component {
    VT_COMPONENT(ClickSound)
public:
    static vt::SingleInstance<ClickSound> instance;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    // Plays the click once at the effects volume.
    virtual void Click();

    vt::Asset<vt::AudioClip> clickSound;
    vt::Ref<vt::AudioSource> audioSource;
};

} // namespace vantorra
