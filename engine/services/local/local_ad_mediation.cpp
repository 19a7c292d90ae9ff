/*
 * Plays the part of an ad network on one clock: advance() moves it and acts on whatever has come
 * due, from start-up to loads, banner refreshes and the full-screen ad. Each format has its own
 * Unit, whose due times are -1 when idle. A load ends in finishLoad(), which decides its outcome;
 * show() then draws a view or starts a full-screen ad, which holds the time scale at 0 until
 * endFullScreen(). Notifications go through post(), so callers hear nothing from inside their own
 * call.
 */
#include "engine/services/local/local_ad_mediation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/main_thread_queue.h"

namespace vt {
namespace {

bool IsView(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::MediumRectangle;
}

std::string Name(AdFormat format) {
    return std::string(ToString(format));
}

const HouseAdText kFallbackAd{"VANTORRA", "Drive on!"};

} // namespace

// The settings are copied here, so a later Reload() or Set() does not reach this object. One seed
// gives one sequence of fill results for the same order of loads.
LocalAdMediation::LocalAdMediation()
    : settings_(LocalServiceSettings::Get().ads),
      view_({[this](AdFormat format) {
                 post([this, format] { notifications().clicked.emit(infoOf(format)); });
             },
             [this] { closeFullScreen(); }}),
      random_(static_cast<std::mt19937::result_type>(settings_.seed)) {}

// Queued calls capture this, so they are dropped first; a game frozen by an open ad gets its scale
// back.
LocalAdMediation::~LocalAdMediation() {
    MainThreadQueue::Instance().cancel(this);
    if (playing_) Time::setTimeScale(playing_->pausedScale);
}

void LocalAdMediation::post(std::function<void()> call) {
    MainThreadQueue::Instance().post(this, std::move(call));
}

void LocalAdMediation::initialise(const std::string&) {
    if (initialising_ || initialised_) return;
    Log::Info("ads: the local mediation serves the game's own house ads; nothing leaves this machine");
    initialising_ = true;
    initialiseDue_ = now_ + settings_.initialiseSeconds;
}

void LocalAdMediation::setConsent(const AdConsent& consent) {
    Log::Info(std::string("ads: consent ") + (consent.hasUserConsent ? "given" : "not given"));
}

void LocalAdMediation::setUpFormat(AdFormat format, const AdUnit& given) {
    Unit& u = unit(format);
    u.unit = given;
    u.setUp = true;
    if (IsView(format)) load(format);
}

void LocalAdMediation::load(AdFormat format) {
    if (!initialised_) {
        post([this, format] {
            notifications().loadFailed.emit(infoOf(format),
                                            AdError{"NotInitialised", "the mediation has not started"});
        });
        return;
    }
    Unit& u = unit(format);
    // A ready view may load again to get its next ad, while a ready full-screen ad is kept until
    // shown.
    if (u.loadDue >= 0 || (u.ready && !IsView(format))) return; // under way, or one is waiting to be shown
    u.loadDue = now_ + settings_.loadSeconds;
}

// With a cap of 30 and the last interstitial at play second 100, this holds until 130; -1 means
// none has been shown yet.
bool LocalAdMediation::capped() const {
    return lastInterstitialAt_ >= 0 && playTime_ - lastInterstitialAt_ < settings_.interstitialCapSeconds;
}

bool LocalAdMediation::isReady(AdFormat format) const {
    // A capped interstitial stays loaded and turns ready by itself once the cap has run out.
    if (format == AdFormat::Interstitial && capped()) return false;
    return unit(format).ready;
}

void LocalAdMediation::show(AdFormat format) {
    if (IsView(format)) {
        unit(format).shown = true;
        // If nothing is loaded yet, the shown flag makes the finished load draw the view instead.
        if (unit(format).ready) showView(format);
        return;
    }
    if (!isReady(format) || playing_) {
        const char* code = playing_ ? "AlreadyShowing" : capped() ? "FrequencyCapped" : "NotReady";
        post([this, format, code] {
            notifications().displayFailed.emit(infoOf(format),
                                               AdError{code, "no " + Name(format) + " to show"});
        });
        return;
    }
    startFullScreen(format);
}

void LocalAdMediation::hide(AdFormat format) {
    if (!IsView(format)) return;
    unit(format).shown = false;
    view_.hideView(format);
}

void LocalAdMediation::showDebugger() {
    Log::Info("ads: house mediation: fill rate " + std::to_string(settings_.fillRate) + ", load " +
              std::to_string(settings_.loadSeconds) + " s, interstitial cap " +
              std::to_string(settings_.interstitialCapSeconds) + " s of play");
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial, AdFormat::Rewarded}) {
        const Unit& u = unit(format);
        Log::Info("ads:   " + Name(format) + " unit '" + u.unit.id +
                  "': " + (u.ready ? "ready" : "not ready") + ", " + std::to_string(u.loads) + " loads");
    }
}

AdInfo LocalAdMediation::infoOf(AdFormat format) const {
    AdInfo info;
    info.format = format;
    info.adUnitId = unit(format).unit.id;
    info.networkName = "house";
    info.revenue = format == AdFormat::Interstitial ? settings_.interstitialRevenue
                   : format == AdFormat::Rewarded   ? settings_.rewardedRevenue
                                                    : settings_.bannerRevenue;
    return info;
}

const HouseAdText& LocalAdMediation::adFor(AdFormat format) {
    const std::vector<HouseAdText>& ads = format == AdFormat::Interstitial ? settings_.interstitials
                                          : format == AdFormat::Rewarded   ? settings_.rewarded
                                                                           : settings_.banners;
    if (ads.empty()) return kFallbackAd;
    // Each format counts for itself: with three ads it gets 0, 1, 2, then 0 again. The result
    // points into settings_, which is const, so it stays valid.
    return ads[static_cast<std::size_t>(unit(format).served++) % ads.size()];
}

// ---------------------------------------------------------------------------------------------
// The clock

void LocalAdMediation::advance(double realSeconds) {
    // Loads and ad lengths run on real time, which goes on while the game is frozen; the cap runs
    // on game time.
    now_ += realSeconds;
    playTime_ += Time::deltaTime();
    if (initialising_ && now_ >= initialiseDue_) {
        initialising_ = false;
        post([this] {
            initialised_ = true;
            notifications().initialised.emit();
        });
    }
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial, AdFormat::Rewarded}) {
        Unit& u = unit(format);
        if (u.loadDue >= 0 && now_ >= u.loadDue) finishLoad(format);
        // With a refresh of 30 and a load of 1, a load done at second 10 is followed by one that
        // starts at 40 and ends at 41.
        if (IsView(format) && u.refreshDue >= 0 && now_ >= u.refreshDue) {
            u.refreshDue = -1;
            u.loadDue = now_ + settings_.loadSeconds;
        }
    }
    if (playing_) {
        // The game stays frozen behind the ad even if it starts its clock again meanwhile (a
        // pop-up that closes as the ad opens); the latest scale it asked for comes back at the end.
        if (Time::timeScale() != 0) {
            playing_->pausedScale = Time::timeScale();
            Time::setTimeScale(0);
        }
        playFullScreen();
    }
}

void LocalAdMediation::finishLoad(AdFormat format) {
    Unit& u = unit(format);
    u.loadDue = -1;
    ++u.loads;
    // Set before the outcome is known, so a view that got no ad tries again too.
    if (IsView(format)) u.refreshDue = now_ + settings_.bannerRefreshSeconds;
    std::uniform_real_distribution<float> chance(0, 1);
    // The first failures are for the formats the game retries; banners reload by themselves.
    const bool networkError = !IsView(format) && u.loads <= settings_.failFirstLoads;
    // With failFirstLoads at 2, loads 1 and 2 fail and the third draws a chance. Forced failures
    // draw none, so they do not shift the seeded sequence.
    const bool filled = !networkError && chance(random_) < settings_.fillRate;
    if (!filled) {
        const char* code = networkError ? "NetworkError" : "NoFill";
        post([this, format, code] {
            notifications().loadFailed.emit(infoOf(format), AdError{code, "no house ad came"});
        });
        return;
    }
    post([this, format] {
        Unit& loaded = unit(format);
        // The flag changes together with the loaded notification, and shown is read after it, so a
        // handler that hides the view keeps it from being drawn.
        loaded.ready = true;
        notifications().loaded.emit(infoOf(format));
        if (IsView(format) && loaded.shown) showView(format);
    });
}

// Each drawing counts as one impression, whether it comes from show() or a finished load: it takes
// the next house ad and pays revenue.
void LocalAdMediation::showView(AdFormat format) {
    view_.showView(format, unit(format).unit, adFor(format));
    post([this, format] { notifications().revenuePaid.emit(infoOf(format)); });
}

// ---------------------------------------------------------------------------------------------
// Full-screen ads

void LocalAdMediation::startFullScreen(AdFormat format) {
    unit(format).ready = false;
    // The scale must be saved before it is set to 0, or the game would stay frozen after the ad.
    playing_ = Playing{format, now_, Time::timeScale()};
    Time::setTimeScale(0);
    if (format == AdFormat::Interstitial) {
        lastInterstitialAt_ = playTime_;
        view_.showInterstitial(adFor(format));
        view_.setInterstitialCloseIn(settings_.closeDelaySeconds);
    } else {
        view_.showRewarded(adFor(format));
    }
    post([this, format] {
        const AdInfo info = infoOf(format);
        notifications().displayed.emit(info);
        notifications().revenuePaid.emit(info);
    });
}

void LocalAdMediation::playFullScreen() {
    const float elapsed = static_cast<float>(now_ - playing_->started);
    if (playing_->format == AdFormat::Interstitial) {
        // Falls below 0 once the ad may be closed: with a delay of 3, second 1 gives 2 and second
        // 4 gives -1.
        view_.setInterstitialCloseIn(settings_.closeDelaySeconds - elapsed);
        if (Application::isHeadless() && elapsed >= settings_.headlessCloseSeconds) endFullScreen(false);
        return;
    }
    // The floor keeps the division valid for a length of 0. At second 2 of 5 the bar is at 0.4
    // with 3 seconds left.
    const float length = std::max(0.1f, settings_.rewardedSeconds);
    view_.setRewardedProgress(std::min(1.0f, elapsed / length), length - elapsed);
    if (elapsed >= length) endFullScreen(true);
}

// A rewarded clip may be closed at any time but then earns nothing; only playing to the end passes
// true.
void LocalAdMediation::closeFullScreen() {
    if (!playing_) return;
    if (playing_->format == AdFormat::Interstitial &&
        static_cast<float>(now_ - playing_->started) < settings_.closeDelaySeconds)
        return; // the close button is not there yet
    endFullScreen(false);
}

void LocalAdMediation::endFullScreen(bool rewarded) {
    const AdFormat format = playing_->format;
    Time::setTimeScale(playing_->pausedScale);
    playing_.reset();
    view_.hideFullScreen();
    post([this, format, rewarded] {
        const AdInfo info = infoOf(format);
        // The reward comes before hidden, so a handler that resumes the game on hidden already has
        // it.
        if (rewarded) notifications().rewardReceived.emit(info, AdReward{"reward", 1});
        notifications().hidden.emit(info);
    });
}

} // namespace vt
