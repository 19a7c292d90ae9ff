#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace vt {
class AudioSource;
class Animator;
} // namespace vt

namespace vantorra {

// The wiper button: shown again, it takes back the look of the wipers' state (its animator's "on")
// 0.1 s later, since an animator starts afresh each time it is shown.
class Viper : public vt::Component {
    VT_COMPONENT(Viper)
public:
    static constexpr float kDelay = 0.1f;
    void OnEnable() override;

private:
    vt::Task restore();
};

// The wiper blades: shown again, they take back the wipers' state 0.2 s later, sweeping on if the
// wipers were on, with their sound at the effects volume.
class ViperStatus : public vt::Component {
    VT_COMPONENT(ViperStatus)
public:
    static constexpr float kDelay = 0.2f;
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    vt::Ref<vt::Animator> anim; // unused: the blades' own animator is the one set
    vt::Ref<vt::AudioSource> audioSource;

private:
    vt::Task restore();
};

} // namespace vantorra
