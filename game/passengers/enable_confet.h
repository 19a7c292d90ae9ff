#pragma once

#include "engine/core/component.h"

namespace vt {
class AudioSource;
}

namespace vantorra {

// Celebration objects: whenever shown they hide the on-screen driving controls; the one tagged
// "sig" also plays the celebration sound.
class EnableConfet : public vt::Component {
    VT_COMPONENT(EnableConfet)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    vt::Ref<vt::GameObject> ControlsCanvas;
    vt::Ref<vt::AudioSource> CelebraionSound;
};

} // namespace vantorra
