#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace vantorra {

// The button click of the whole run. Callers test that `instance` exists before Click().
class ClickSound : public vt::Component {
    VT_COMPONENT(ClickSound)
public:
    static vt::SingleInstance<ClickSound> instance;

    void Awake() override;
    // Plays the click once at the effects volume (the audio arrives with the sound subsystem).
    virtual void Click() {}
};

} // namespace vantorra
