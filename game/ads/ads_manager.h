#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/services/ad_mediation.h"
#include "game/ads/remote_values.h"

#include <functional>
#include <string>
#include <vector>

namespace vantorra {

// The one front through which the game shows ads and logs events. Created in the first scene and
// kept across scene loads; every caller tests that Instance() exists first. It works over the ad
// mediation, analytics, attribution and remote-configuration services (vt::Services); the
// services' notifications reach it on the main thread.
class AdsManager : public vt::Component {
    VT_COMPONENT(AdsManager)
public:
    // The live front, or null.
    static AdsManager* Instance();

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    // Starts the mediation; the formats are set up once it reports itself initialised.
    void Start() override;
    void OnDestroy() override;

    void ShowBannerAd();
    void HideBannerAd();
    void ShowReactBanner();
    void HideReactBanner();
    // Shows the interstitial when one is ready; otherwise nothing happens.
    void ShowInterstitialMediation();
    bool isInterLoaded();
    void LoadInterstitial();
    bool isRewardedVideoAdLoaded();
    bool isRewardedLoaded() { return isRewardedVideoAdLoaded(); }
    void LoadRewardedAd();
    // One-try form: with a video ready it is shown and giveReward runs when the reward comes;
    // otherwise a video is requested, "No ad available" is logged and nothing is granted.
    void ShowRewardedAd(std::function<void()> giveReward);
    // Two-try form: with a video ready as above; otherwise `loading` runs and, 5 s of real time
    // later, the video is shown if it has come, else `failed` runs. The callables must be safe to
    // call after their owner is gone (see GuardedCall).
    void ShowRewardedAd(std::function<void()> giveReward, std::function<void()> loading,
                        std::function<void()> failed);
    void ShowRewardedVideo();
    void showToast();
    void ShowMediationDebugger();
    void reloadScene();

    // Analytics: an event without parameters. Attribution: an event named `title` with the one
    // value title = value.
    void LogEvent(const std::string& name);
    void LogAttributionEvent(const std::string& title, const std::string& value);
    // The install event once per installation, the launch event every run.
    void AppInstalled();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const vt::AdInfo& adInfo);
    void InitAnalyticsAndRemoteConfig() { remote_.start(); }
    RemoteValues& remote() { return remote_; }
    void DisplayAllKeys() { remote_.displayAllKeys(); }

    // Persisted counters.
    static int Interstitial_count();
    static int Rewarded_count();
    static int Gdpr_accepted();

    // The fixed names the revenue records carry for the house mediation.
    static constexpr const char* kAdPlatform = "vantorra-house-ads";
    static constexpr const char* kAttributionPlatform = "house_mediation";

    // --- Scene fields ---
    std::string InterstitialAdUnitId = "vantorra-interstitial";
    std::string RewardedAdUnitId = "vantorra-rewarded";
    std::string BannerAdUnitId = "vantorra-banner";
    std::string ReactAdUnitId = "vantorra-medium-rectangle";
    std::string SdkKey = "vantorra";
    vt::AdAnchor BannerAdPosition = vt::AdAnchor::BottomCenter;
    vt::AdAnchor ReactBannerAdPosition = vt::AdAnchor::CenterLeft;
    bool IsShowTestAds = false;
    bool ShowDebugLogs = false;
    std::vector<FloatValuesRefined> FloatValues;
    std::vector<StringValuesRefined> StringValues;
    std::vector<BoleanValuesRefined> BoleanValues;

    // Consecutive load failures per format; 0 after a load.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    // Seconds of game time before the next load after `failures` consecutive failures.
    static double RetryDelay(int failures);

private:
    void ListenToMediation();
    void InitAds();
    void InitializePaidEvents();
    void useTestUnits();

    void onLoaded(const vt::AdInfo& info);
    void onLoadFailed(const vt::AdInfo& info, const vt::AdError& error);
    void onDisplayed(const vt::AdInfo& info);
    void onDisplayFailed(const vt::AdInfo& info, const vt::AdError& error);
    void onHidden(const vt::AdInfo& info);
    void onClicked(const vt::AdInfo& info);
    void onRewardReceived();
    void countInterstitial();
    void logBoth(const std::string& title, const std::string& name);
    void debugLog(const std::string& line) const;

    vt::Task RetryLoad(vt::AdFormat format, double seconds);
    vt::Task SecondTry(std::function<void()> giveReward, std::function<void()> loading,
                       std::function<void()> failed);
    vt::Task LogRewardReceived();
    vt::Task DelayedAppInstalled();

    // The reward of the video on offer; a later show replaces it.
    std::function<void()> GiveReward;
    bool initialised_ = false;
    RemoteValues remote_{*this};
    std::vector<vt::Connection> mediationConnections_;
    static vt::SingleInstance<AdsManager> instance_;
};

} // namespace vantorra
