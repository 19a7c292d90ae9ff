#include "game/ads/ads_manager.h"

#include "engine/services/services.h"

#include <utility>

namespace vantorra {
namespace {

using vt::AdFormat;

// The game's identity towards the mediation and its ad units, one per format.
const char* const kSdkKey = "vantorra";
const vt::AdUnit kBannerUnit{"vantorra-banner", vt::AdAnchor::BottomCenter, 400};
const vt::AdUnit kReactUnit{"vantorra-medium-rectangle", vt::AdAnchor::CenterLeft};
const vt::AdUnit kInterstitialUnit{"vantorra-interstitial"};
const vt::AdUnit kRewardedUnit{"vantorra-rewarded"};

vt::AdMediation& Mediation() {
    return vt::Services::ads();
}

// After an interstitial or a video has closed or failed to show, the next one is requested.
void LoadNextAfter(const vt::AdInfo& info) {
    if (info.format == AdFormat::Interstitial || info.format == AdFormat::Rewarded)
        Mediation().load(info.format);
}

} // namespace

vt::SingleInstance<AdsManager> AdsManager::instance_;

AdsManager* AdsManager::Instance() {
    return instance_.get();
}

void AdsManager::Awake() {
    instance_.keepFirstForRun(*this);
}

void AdsManager::Start() {
    if (instance_.get() != this) return;
    ListenToMediation();
    Mediation().initialise(kSdkKey);
}

void AdsManager::OnDestroy() {
    mediationConnections_.clear();
    instance_.release(*this);
}

void AdsManager::ListenToMediation() {
    vt::AdNotifications& n = Mediation().notifications();
    mediationConnections_.push_back(n.initialised.connect([this] { InitAds(); }));
    mediationConnections_.push_back(n.hidden.connect(LoadNextAfter));
    mediationConnections_.push_back(
        n.displayFailed.connect([](const vt::AdInfo& info, const vt::AdError&) { LoadNextAfter(info); }));
    mediationConnections_.push_back(
        n.rewardReceived.connect([this](const vt::AdInfo&, const vt::AdReward&) { OnRewardReceived(); }));
}

void AdsManager::InitAds() {
    vt::AdMediation& ads = Mediation();
    ads.setConsent({true, false, false});
    ads.setUpFormat(AdFormat::Interstitial, kInterstitialUnit);
    ads.load(AdFormat::Interstitial);
    ads.setUpFormat(AdFormat::Banner, kBannerUnit);
    ads.setUpFormat(AdFormat::MediumRectangle, kReactUnit);
    ads.setUpFormat(AdFormat::Rewarded, kRewardedUnit);
    ads.load(AdFormat::Rewarded);
}

void AdsManager::OnRewardReceived() {
    if (auto reward = std::exchange(GiveReward, nullptr)) reward();
}

void AdsManager::ShowBannerAd() {
    Mediation().show(AdFormat::Banner);
}

void AdsManager::HideBannerAd() {
    Mediation().hide(AdFormat::Banner);
}

void AdsManager::ShowReactBanner() {
    Mediation().show(AdFormat::MediumRectangle);
}

void AdsManager::HideReactBanner() {
    Mediation().hide(AdFormat::MediumRectangle);
}

void AdsManager::ShowInterstitialMediation() {
    if (Mediation().isReady(AdFormat::Interstitial)) Mediation().show(AdFormat::Interstitial);
}

bool AdsManager::isRewardedVideoAdLoaded() {
    return Mediation().isReady(AdFormat::Rewarded);
}

void AdsManager::ShowRewardedAd(std::function<void()> giveReward) {
    if (!isRewardedVideoAdLoaded()) {
        Mediation().load(AdFormat::Rewarded);
        return;
    }
    Mediation().show(AdFormat::Rewarded);
    GiveReward = std::move(giveReward);
}

void AdsManager::ShowRewardedAd(std::function<void()> giveReward, std::function<void()>,
                                std::function<void()> failed) {
    if (!isRewardedVideoAdLoaded()) {
        Mediation().load(AdFormat::Rewarded);
        if (failed) failed();
        return;
    }
    Mediation().show(AdFormat::Rewarded);
    GiveReward = std::move(giveReward);
}

void AdsManager::LogEvent(const std::string& name) {
    vt::Services::analytics().logEvent(name, {});
}

void AdsManager::LogAttributionEvent(const std::string& title, const std::string& value) {
    vt::Services::attribution().trackEvent(title, {{title, value}});
}

VT_REGISTER_COMPONENT(AdsManager)

} // namespace vantorra
