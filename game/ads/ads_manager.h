#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"

#include <functional>
#include <string>
#include <vector>

namespace vantorra {

// The one front through which the game shows ads and logs events. Created in the first scene and
// kept across scene loads; every caller tests that Instance() exists first. It works over the ad
// mediation, analytics and attribution services (vt::Services).
class AdsManager : public vt::Component {
    VT_COMPONENT(AdsManager)
public:
    // The live front, or null.
    static AdsManager* Instance();

    void Awake() override;
    // Starts the mediation; the formats are set up once it reports itself initialised.
    void Start() override;
    void OnDestroy() override;

    void ShowBannerAd();
    void HideBannerAd();
    void ShowReactBanner();
    void HideReactBanner();
    // Shows the interstitial when one is loaded; otherwise nothing happens.
    void ShowInterstitialMediation();
    bool isRewardedVideoAdLoaded();
    // One-try form: with a video loaded it is shown and giveReward runs when the reward comes;
    // otherwise a video is requested and nothing is granted.
    void ShowRewardedAd(std::function<void()> giveReward);
    // Two-try form: grant, waiting for a video, no video available. Without a loaded video the
    // failure operation runs at once.
    void ShowRewardedAd(std::function<void()> giveReward, std::function<void()> loading,
                        std::function<void()> failed);
    void LogEvent(const std::string& name);
    // An attribution event named `title` with the one value title = value.
    void LogAttributionEvent(const std::string& title, const std::string& value);

private:
    void ListenToMediation();
    void InitAds();
    void OnRewardReceived();

    // The reward of the video on offer; a later show replaces it.
    std::function<void()> GiveReward;
    std::vector<vt::Connection> mediationConnections_;
    static vt::SingleInstance<AdsManager> instance_;
};

} // namespace vantorra
