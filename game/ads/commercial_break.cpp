#include "game/ads/commercial_break.h"

namespace vantorra {

void CommercialBreak::StartCommercialBreak() {
    ads = true;
    stopCoun = false;
}

void CommercialBreak::stopCommertialAd(bool l, bool reset) {
    ads = l;
    if (reset) ResetCommercialBreak();
    stopCoun = !ads;
}

void CommercialBreak::completeResetOnPause() {
    ads = false;
    ResetCommercialBreak();
    stopCoun = true;
}

void CommercialBreak::ResetCommercialBreak() {
    stopCoun = false;
}

VT_REGISTER_COMPONENT(CommercialBreak, [](vt::Operations<CommercialBreak>& ops) {
    ops("StartCommercialBreak", &CommercialBreak::StartCommercialBreak);
    ops("completeResetOnPause", &CommercialBreak::completeResetOnPause);
    ops("ResetCommercialBreak", &CommercialBreak::ResetCommercialBreak);
})

} // namespace vantorra
