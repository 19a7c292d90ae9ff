#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A debugging button that opens the ad mediation's own debugging screen; it removes itself unless
// the ad front shows test ads.
class MediationDebuggerButton : public vt::Component {
    VT_COMPONENT(MediationDebuggerButton)
public:
    void Awake() override;
    void ShowMediationDebugger();
};

} // namespace vantorra
