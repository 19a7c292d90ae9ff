/*
 * Decides once, on Awake, whether the button stays active, and passes its press on to the ad
 * front.
 */
#include "game/ads/mediation_debugger_button.h"

#include "engine/core/game_object.h"
#include "game/ads/ads_manager.h"

namespace vantorra {

void MediationDebuggerButton::Awake() {
    AdsManager* ads = AdsManager::Instance();
    // A missing front hides the button too, so the front has to exist before this runs.
    if (!ads || !ads->IsShowTestAds) gameObject().SetActive(false);
}

void MediationDebuggerButton::ShowMediationDebugger() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMediationDebugger();
}

VT_REGISTER_COMPONENT(MediationDebuggerButton, [](vt::Operations<MediationDebuggerButton>& ops) {
    ops("ShowMediationDebugger", &MediationDebuggerButton::ShowMediationDebugger);
})

} // namespace vantorra
