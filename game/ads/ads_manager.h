#pragma once

#include "engine/core/component.h"

#include <functional>
#include <string>

namespace vantorra {

// The one front through which the game shows ads and logs events. Created in the first scene and
// kept across scene loads; every caller tests that Instance() exists first. The formats, the
// mediation and the event logging arrive with the ad subsystem; until then every request is a
// no-op and no rewarded video is ever loaded.
class AdsManager : public vt::Component {
    VT_COMPONENT(AdsManager)
public:
    // The live front, or null.
    static AdsManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    virtual void ShowBannerAd() {}
    virtual void HideBannerAd() {}
    virtual void ShowReactBanner() {}
    virtual void HideReactBanner() {}
    virtual void ShowInterstitialMediation() {}
    virtual bool isRewardedVideoAdLoaded() { return false; }
    // One-try form: grants through giveReward when the video completes.
    virtual void ShowRewardedAd(std::function<void()> giveReward);
    // Two-try form: grant, waiting for a video, no video available.
    virtual void ShowRewardedAd(std::function<void()> giveReward, std::function<void()> loading,
                                std::function<void()> failed);
    virtual void LogEvent(const std::string& name);
    virtual void LogAttributionEvent(const std::string& title, const std::string& value);

private:
    static vt::Ref<AdsManager> instance_;
};

} // namespace vantorra
