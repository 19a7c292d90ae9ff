#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace vt {
class AudioSource;
}

namespace vantorra {

// On a short-lived effect: each time it is enabled, the object is destroyed (`destroy`) or
// deactivated `time_` seconds later; `unscaleTime` counts real seconds, so the effect also ends
// while the game is paused.
class AutoDisable : public vt::Component {
    VT_COMPONENT(AutoDisable)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override;

    vt::Ref<vt::AudioSource> audioSource;
    bool destroy = false;
    bool unscaleTime = false;
    float time_ = 1;

private:
    vt::Task deactivateLater();
};

} // namespace vantorra
