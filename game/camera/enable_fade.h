#pragma once

#include "engine/core/component.h"

namespace vantorra {

// Holds the cut-scene's fade camera; DisableFadeCam hides it.
class EnableFade : public vt::Component {
    VT_COMPONENT(EnableFade)
public:
    static EnableFade* instance;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void OnDestroy() override;

    // Called by a passenger trigger; does nothing.
    void EnabelFadeCam() {}
    void DisableFadeCam();

    vt::Ref<vt::GameObject> FadeCam;
};

} // namespace vantorra
