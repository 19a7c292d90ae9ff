/*
 * Runs the game's ads through the mediation service and reports what happens to analytics and
 * attribution. Start connects the notification handlers and initialises the mediation, whose
 * answer triggers InitAds to set up the formats and request the first full-screen ads. From then
 * on the handlers keep the cycle going: a hidden or failed ad leads to the next load. Requests
 * from the game do nothing before initialised_ is set, and a reward callback waits in GiveReward
 * until the mediation reports the reward.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/core/scene_manager.h"
#include "engine/io/preferences.h"
#include "engine/services/services.h"
#include "game/core/preference_keys.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace vantorra {
namespace {

using vt::AdFormat;

constexpr double kSecondTryWait = 5;      // real time
constexpr double kRewardEventDelay = 0.1; // game time
constexpr double kAppInstalledDelay = 5;  // game time
constexpr int kRetryExponentCap = 6;
constexpr float kBannerWidth = 400;

// Fixed test units, used instead of the scene's when test ads are asked for.
constexpr const char* kTestInterstitialUnit = "a1f0c3d2e4b59687";
constexpr const char* kTestRewardedUnit = "b2e1d4c3f5a69788";
constexpr const char* kTestBannerUnit = "c3d2e5f4a6b7a899";
constexpr const char* kTestReactUnit = "30471185529467";

vt::AdMediation& Mediation() {
    return vt::Services::ads();
}

} // namespace

vt::SingleInstance<AdsManager> AdsManager::instance_;

AdsManager* AdsManager::Instance() {
    return instance_.get();
}

void AdsManager::Fields(vt::FieldVisitor& f) {
    f("InterstitialAdUnitId", InterstitialAdUnitId);
    f("RewardedAdUnitId", RewardedAdUnitId);
    f("BannerAdUnitId", BannerAdUnitId);
    f("ReactAdUnitId", ReactAdUnitId);
    f("SdkKey", SdkKey);
    f("BannerAdPosition", BannerAdPosition);
    f("ReactBannerAdPosition", ReactBannerAdPosition);
    f("IsShowTestAds", IsShowTestAds);
    f("ShowDebugLogs", ShowDebugLogs);
    f("FloatValues", FloatValues);
    f("StringValues", StringValues);
    f("BoleanValues", BoleanValues);
}

// The counts live in the preferences, not in the object, and read as 0 until first written.
int AdsManager::Interstitial_count() {
    return vt::Preferences::GetInt(PreferenceKeys::Interstitial_count, 0);
}
int AdsManager::Rewarded_count() {
    return vt::Preferences::GetInt(PreferenceKeys::Rewarded_count, 0);
}
int AdsManager::Gdpr_accepted() {
    return vt::Preferences::GetInt(PreferenceKeys::gdpr_accepted, 0);
}

// Exponential backoff in seconds: one failure gives 2, three give 8, and from the sixth on it
// stays at 2^6 = 64.
double AdsManager::RetryDelay(int failures) {
    return std::pow(2.0, std::min(failures, kRetryExponentCap));
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void AdsManager::Awake() {
    // An instance that isn't kept returns here with its units unchanged; Start repeats the test so
    // that it doesn't connect either.
    if (!instance_.keepFirstForRun(*this)) return;
    // The units are swapped here because InitAds reads the fields later, when the mediation
    // reports that it is initialised.
    if (IsShowTestAds) useTestUnits();
}

void AdsManager::useTestUnits() {
    InterstitialAdUnitId = kTestInterstitialUnit;
    RewardedAdUnitId = kTestRewardedUnit;
    BannerAdUnitId = kTestBannerUnit;
    ReactAdUnitId = kTestReactUnit;
}

void AdsManager::Start() {
    if (instance_.get() != this) return;
    // Connects before initialising, so the initialised notification is not missed even if it
    // arrives during that call.
    ListenToMediation();
    Mediation().initialise(SdkKey);
}

void AdsManager::OnDestroy() {
    // The handlers capture this, so their connections must not outlast the object.
    mediationConnections_.clear();
    instance_.release(*this);
}

void AdsManager::ListenToMediation() {
    vt::AdNotifications& n = Mediation().notifications();
    auto keep = [this](vt::Connection c) { mediationConnections_.push_back(std::move(c)); };
    // InitAds talks to the mediation directly and doesn't depend on initialised_, which the second
    // handler sets to open the guarded requests such as ShowBannerAd.
    keep(n.initialised.connect([this] { InitAds(); }));
    keep(n.initialised.connect([this] {
        initialised_ = true;
        vt::Log::Info("ads: the mediation is initialised");
    }));
    keep(n.loaded.connect([this](const vt::AdInfo& info) { onLoaded(info); }));
    keep(n.loadFailed.connect([this](const vt::AdInfo& i, const vt::AdError& e) { onLoadFailed(i, e); }));
    keep(n.displayed.connect([this](const vt::AdInfo& info) { onDisplayed(info); }));
    keep(n.displayFailed.connect(
        [this](const vt::AdInfo& i, const vt::AdError& e) { onDisplayFailed(i, e); }));
    keep(n.hidden.connect([this](const vt::AdInfo& info) { onHidden(info); }));
    keep(n.clicked.connect([this](const vt::AdInfo& info) { onClicked(info); }));
    keep(n.rewardReceived.connect([this](const vt::AdInfo&, const vt::AdReward&) { onRewardReceived(); }));
}

// Consent is set before any format is set up or loaded. Only the interstitial and rewarded formats
// get an explicit load. Meant to run once per instance, as every run adds another revenue
// connection and starts another delayed install report.
void AdsManager::InitAds() {
    vt::AdMediation& ads = Mediation();
    ads.setConsent({true, false, false});
    ads.setUpFormat(AdFormat::Interstitial, {InterstitialAdUnitId});
    ads.load(AdFormat::Interstitial);
    ads.setUpFormat(AdFormat::Banner, {BannerAdUnitId, BannerAdPosition, kBannerWidth});
    ads.setUpFormat(AdFormat::MediumRectangle, {ReactAdUnitId, ReactBannerAdPosition});
    ads.setUpFormat(AdFormat::Rewarded, {RewardedAdUnitId});
    ads.load(AdFormat::Rewarded);
    InitializePaidEvents();
    InitAnalyticsAndRemoteConfig();
    StartCoroutine(DelayedAppInstalled(), VT_OP(AdsManager, DelayedAppInstalled));
}

// One revenue handler serves the four formats; the notification names the format.
void AdsManager::InitializePaidEvents() {
    // Kept in the same list as the other connections, so OnDestroy drops it with them.
    vt::Log::Info("InitializePaidEvents");
    mediationConnections_.push_back(Mediation().notifications().revenuePaid.connect(
        [this](const vt::AdInfo& info) { OnAdRevenuePaidEvent(info.adUnitId, info); }));
}

vt::Task AdsManager::DelayedAppInstalled() {
    co_await vt::Wait(kAppInstalledDelay);
    AppInstalled();
}

// ---------------------------------------------------------------------------------------------
// Mediation notifications

void AdsManager::onLoaded(const vt::AdInfo& info) {
    switch (info.format) {
    case AdFormat::Interstitial:
        interstitialRetryAttempt = 0;
        vt::Log::Info("Interstitial loaded");
        break;
    case AdFormat::Rewarded:
        rewardedRetryAttempt = 0;
        vt::Log::Info("Rewarded ad loaded");
        break;
    case AdFormat::Banner:
        ShowBannerAd();
        logBoth("banner", "banner_shown_event");
        vt::Log::Info("Banner ad loaded");
        break;
    case AdFormat::MediumRectangle:
        // The strip banner, not the medium rectangle, which shows only when asked for.
        ShowBannerAd();
        logBoth("ReactBanner", "Reactbanner_shown_event");
        vt::Log::Info("ReactBanner ad loaded");
        break;
    }
}

// Only the two full-screen formats are retried here; both banner formats just log. The counter
// goes up before the delay is worked out, so a third failure in a row waits 2^3 = 8 seconds.
void AdsManager::onLoadFailed(const vt::AdInfo& info, const vt::AdError& error) {
    switch (info.format) {
    case AdFormat::Interstitial:
        logBoth("Interstitial", "Interstitial_ad_failed_to_load");
        ++interstitialRetryAttempt;
        StartCoroutine(RetryLoad(info.format, RetryDelay(interstitialRetryAttempt)));
        vt::Log::Info("Interstitial failed to load with error code: " + error.code);
        break;
    case AdFormat::Rewarded:
        ++rewardedRetryAttempt;
        StartCoroutine(RetryLoad(info.format, RetryDelay(rewardedRetryAttempt)));
        vt::Log::Info("Rewarded ad failed to load with error code: " + error.code);
        break;
    case AdFormat::Banner:
        vt::Log::Info("Banner ad failed to load with error code: " + error.code);
        break;
    case AdFormat::MediumRectangle:
        vt::Log::Trace("Banner ad failed to load with error code: " + error.code);
        break;
    }
}

// Makes a single attempt. If that fails too, onLoadFailed starts the next wait, so the chain
// continues until a load succeeds. The wait is in game time, like the other vt::Wait delays.
vt::Task AdsManager::RetryLoad(AdFormat format, double seconds) {
    co_await vt::Wait(seconds);
    Mediation().load(format);
}

// Interstitials are counted when they appear, but rewarded ads only in onRewardReceived, so a
// video that is shown without earning its reward doesn't raise Rewarded_count.
void AdsManager::onDisplayed(const vt::AdInfo& info) {
    if (info.format == AdFormat::Interstitial) {
        LogEvent("interstitial_shown_event");
        countInterstitial();
    } else if (info.format == AdFormat::Rewarded) {
        logBoth("Rewarded", "Rewarded_ad_displayed");
        vt::Log::Info("Rewarded ad displayed");
    }
}

// The new count is stored first, then compared with the milestones by equality, so each is passed
// once as the stored count grows: going from 4 to 5 sends "fifth_interstitial", and 6 sends
// nothing.
void AdsManager::countInterstitial() {
    const int count = Interstitial_count() + 1;
    vt::Preferences::SetInt(PreferenceKeys::Interstitial_count, count);
    const char* milestone = count == 1    ? "first_interstitial"
                            : count == 5  ? "fifth_interstitial"
                            : count == 10 ? "tenth_interstitial"
                                          : nullptr;
    if (milestone) logBoth("Interstitial", milestone);
}

// A display failure asks for a replacement at once and leaves the load retry counters alone; the
// backoff applies only if that load fails.
void AdsManager::onDisplayFailed(const vt::AdInfo& info, const vt::AdError& error) {
    if (info.format == AdFormat::Interstitial) {
        logBoth("Interstitial", "Interstitial_ad_failed_to_show");
        vt::Log::Info("Interstitial failed to display with error code: " + error.code);
        Mediation().load(info.format);
    } else if (info.format == AdFormat::Rewarded) {
        logBoth("Rewarded", "rewarded_ad_failed_to_display");
        vt::Log::Info("Rewarded ad failed to display with error code: " + error.code);
        Mediation().load(info.format);
    }
}

// Requests the next ad as soon as this one closes, so that it has time to load before the game
// asks again. Banner formats need nothing here.
void AdsManager::onHidden(const vt::AdInfo& info) {
    if (info.format == AdFormat::Interstitial) {
        logBoth("Interstitial", "interstitial_shown_event");
        vt::Log::Info("Interstitial dismissed");
        Mediation().load(info.format);
    } else if (info.format == AdFormat::Rewarded) {
        vt::Log::Info("Rewarded ad dismissed");
        Mediation().load(info.format);
    }
}

void AdsManager::onClicked(const vt::AdInfo& info) {
    if (info.format == AdFormat::Rewarded)
        vt::Log::Info("Rewarded ad clicked");
    else if (info.format == AdFormat::Banner || info.format == AdFormat::MediumRectangle)
        vt::Log::Info("Banner ad clicked");
}

void AdsManager::onRewardReceived() {
    vt::Log::Info("Rewarded ad received reward");
    // Takes the callback out before running it. A repeated notification therefore can't grant the
    // same reward twice, and a callback that requests another video can store a new one without
    // having it wiped afterwards. With nothing stored, the reward is still logged and counted.
    if (auto reward = std::exchange(GiveReward, nullptr)) reward();
    // Starts the delayed event, which goes out after "ad_rewarded_shown" below because it first
    // waits 0.1 seconds of game time.
    StartCoroutine(LogRewardReceived());
    logBoth("Rewarded", "ad_rewarded_shown");
    vt::Preferences::SetInt(PreferenceKeys::Rewarded_count, Rewarded_count() + 1);
}

vt::Task AdsManager::LogRewardReceived() {
    co_await vt::Wait(kRewardEventDelay);
    logBoth("Rewarded", "rewarded_video_reward_recieved");
}

// ---------------------------------------------------------------------------------------------
// Requests

void AdsManager::ShowBannerAd() {
    // Without the flag the request is dropped, not queued; onLoaded calls this again when a banner
    // has loaded.
    if (initialised_) Mediation().show(AdFormat::Banner);
}

void AdsManager::HideBannerAd() {
    if (initialised_) Mediation().hide(AdFormat::Banner);
}

void AdsManager::ShowReactBanner() {
    if (initialised_) Mediation().show(AdFormat::MediumRectangle);
}

void AdsManager::HideReactBanner() {
    if (initialised_) Mediation().hide(AdFormat::MediumRectangle);
}

void AdsManager::ShowInterstitialMediation() {
    // Does nothing if no interstitial is ready, and neither starts a load nor tells the caller.
    if (isInterLoaded()) Mediation().show(AdFormat::Interstitial);
}

bool AdsManager::isInterLoaded() {
    // The flag is tested first, so the mediation isn't queried before it is initialised.
    return initialised_ && Mediation().isReady(AdFormat::Interstitial);
}

void AdsManager::LoadInterstitial() {
    if (initialised_) Mediation().load(AdFormat::Interstitial);
}

bool AdsManager::isRewardedVideoAdLoaded() {
    return initialised_ && Mediation().isReady(AdFormat::Rewarded);
}

void AdsManager::LoadRewardedAd() {
    if (initialised_) Mediation().load(AdFormat::Rewarded);
}

// With no video ready, this starts a load and returns; the callback is discarded, and the caller
// has to ask again. The overload below waits and tries once more.
void AdsManager::ShowRewardedAd(std::function<void()> giveReward) {
    if (!isRewardedVideoAdLoaded()) {
        LoadRewardedAd();
        showToast();
        return;
    }
    Mediation().show(AdFormat::Rewarded);
    GiveReward = std::move(giveReward);
}

// With a video ready, this shows it and uses neither loading nor failed. Otherwise it calls
// loading at once and leaves the outcome to SecondTry, which may show the video or call failed.
// Empty loading and failed callbacks are allowed.
void AdsManager::ShowRewardedAd(std::function<void()> giveReward, std::function<void()> loading,
                                std::function<void()> failed) {
    if (isRewardedVideoAdLoaded()) {
        Mediation().show(AdFormat::Rewarded);
        GiveReward = std::move(giveReward);
        return;
    }
    LoadRewardedAd();
    showToast();
    if (loading) loading();
    StartCoroutine(SecondTry(std::move(giveReward), std::move(loading), std::move(failed)));
}

// Each call that found no video waits on its own; there is no third try.
vt::Task AdsManager::SecondTry(std::function<void()> giveReward, std::function<void()> loading,
                               std::function<void()> failed) {
    vt::Log::Trace("delay play");
    // Real time, so the five seconds also pass while game time stands still.
    co_await vt::WaitReal(kSecondTryWait);
    if (isRewardedVideoAdLoaded()) {
        // Nothing suspends between the readiness test and this call, which repeats the test and
        // then takes its show branch.
        ShowRewardedAd(std::move(giveReward), std::move(loading), std::move(failed));
        co_return;
    }
    if (failed) failed();
    logBoth("Rewarded", "rewarded_ad_failed_to_load");
}

// Takes no callback, which lets it be registered as a named operation below. It leaves GiveReward
// as it is.
void AdsManager::ShowRewardedVideo() {
    if (isRewardedVideoAdLoaded()) {
        Mediation().show(AdFormat::Rewarded);
        return;
    }
    LoadRewardedAd();
    showToast();
}

void AdsManager::showToast() {
    vt::Log::Trace("No ad available");
}

void AdsManager::ShowMediationDebugger() {
    Mediation().showDebugger();
}

void AdsManager::reloadScene() {
    vt::SceneManager::LoadScene(vt::SceneManager::GetActiveScene().buildIndex);
}

// ---------------------------------------------------------------------------------------------
// Events

void AdsManager::debugLog(const std::string& line) const {
    if (ShowDebugLogs) vt::Log::Info(line);
}

// Sends one event to both services. Analytics gets only the name; attribution gets the title as
// the event, with the name as its value.
void AdsManager::logBoth(const std::string& title, const std::string& name) {
    LogEvent(name);
    LogAttributionEvent(title, name);
}

// An exception from analytics stops here, so the caller carries on and logBoth still reaches
// attribution. The message is written only when ShowDebugLogs is set.
void AdsManager::LogEvent(const std::string& name) {
    debugLog("Logging an Event: " + name);
    try {
        vt::Services::analytics().logEvent(name, {});
    } catch (const std::exception& error) {
        debugLog(std::string("Exception Generated") + error.what());
    }
}

// The title is both the event's name and the key of its single parameter: "Rewarded" with
// "ad_rewarded_shown" sends the event Rewarded holding Rewarded = ad_rewarded_shown.
void AdsManager::LogAttributionEvent(const std::string& title, const std::string& value) {
    vt::Services::attribution().trackEvent(title, {{title, value}});
}

// The install event is sent while the stored flag isn't 1, then the flag is set, so later runs
// with the same preferences skip it. The launch event goes out on every call.
void AdsManager::AppInstalled() {
    if (vt::Preferences::GetInt(PreferenceKeys::installedapp, 0) != 1) {
        LogAttributionEvent("af_app_install", "app_installed");
        vt::Preferences::SetInt(PreferenceKeys::installedapp, 1);
    }
    LogAttributionEvent("af_app_launch", "app_launch");
}

// Reports one payment twice, as an analytics event and as an attribution revenue record. The
// analytics call has its own try block so that an exception there doesn't cost the attribution
// record.
void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const vt::AdInfo& adInfo) {
    const std::string format(vt::ToString(adInfo.format));
    // The info's own unit id wins; the separate argument is used only if that is empty.
    const std::string unit = adInfo.adUnitId.empty() ? adUnitId : adInfo.adUnitId;
    try {
        vt::Services::analytics().logEvent("ad_impression", {{"ad_platform", std::string(kAdPlatform)},
                                                             {"ad_source", adInfo.networkName},
                                                             {"ad_unit_name", unit},
                                                             {"ad_format", format},
                                                             {"value", adInfo.revenue},
                                                             {"currency", std::string("USD")}});
    } catch (const std::exception& error) {
        debugLog(std::string("Exception Generated") + error.what());
    }
    vt::AdRevenueRecord record;
    record.networkName = adInfo.networkName;
    record.mediationPlatform = kAttributionPlatform;
    record.revenue = adInfo.revenue;
    record.currency = "USD";
    record.extra = {{"ad_type", format}};
    vt::Services::attribution().trackAdRevenue(record);
}

// Makes these methods callable by name. The strings are the lookup keys, so renaming a method in
// C++ must leave its string alone, or callers using the old name no longer find it.
VT_REGISTER_COMPONENT(AdsManager, [](vt::Operations<AdsManager>& ops) {
    ops("ShowBannerAd", &AdsManager::ShowBannerAd);
    ops("HideBannerAd", &AdsManager::HideBannerAd);
    ops("ShowReactBanner", &AdsManager::ShowReactBanner);
    ops("HideReactBanner", &AdsManager::HideReactBanner);
    ops("ShowInterstitialMediation", &AdsManager::ShowInterstitialMediation);
    ops("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
    ops("ShowMediationDebugger", &AdsManager::ShowMediationDebugger);
    ops("reloadScene", &AdsManager::reloadScene);
    ops("DisplayAllKeys", &AdsManager::DisplayAllKeys);
    ops("AppInstalled", &AdsManager::AppInstalled);
})

} // namespace vantorra
