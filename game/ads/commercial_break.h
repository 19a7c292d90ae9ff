#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vt {
class Image;
class Text;
} // namespace vt

namespace vantorra {

// The timed interstitial break of a drive: after `adDelay` ticks of driving (counted only while a
// rewarded video is ready) a panel counts down from `adStart`, a black disc covers the screen and
// the interstitial is shown; then the view comes back. The gameplay controller arms, suspends and
// resets the counter at the level's key moments.
class CommercialBreak : public vt::Component {
    VT_COMPONENT(CommercialBreak)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // Arms breaks (the engine start).
    void StartCommercialBreak();
    // ads = l; a reset restores the view; the counter is held while breaks are off.
    void stopCommertialAd(bool l, bool reset);
    // Pause: a break in progress ends, the counter starts again from adDelay and is held.
    void completeResetOnPause();
    // Restores the view after a break.
    void ResetCommercialBreak();

    bool breakRunning() const { return breakRunning_; }

    int adStart = 5;
    int adDelay = 120;
    int count = 120;
    int fireRate = 1;
    float nextFire = 0;
    bool ads = false;
    bool stopCoun = true;
    vt::Ref<vt::GameObject> blacScreen;
    vt::Ref<vt::GameObject> panel;
    vt::Ref<vt::Image> fillBar;
    vt::Ref<vt::Text> waitText;
    vt::Ref<vt::Text> nextaddwaitText;

private:
    vt::Task BreakSequence();
    void startBreak();
    void setHudShown(bool shown);
    void scaleDisc(float to, float seconds, bool growing);
    void fillTo(float to);

    bool breakRunning_ = false;
};

} // namespace vantorra
