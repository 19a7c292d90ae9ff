#include "engine/services/local/local_ad_mediation.h"

#include "engine/core/log.h"
#include "engine/services/main_thread_queue.h"

namespace vt {
namespace {

bool IsView(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::MediumRectangle;
}

std::string Name(AdFormat format) {
    return std::string(ToString(format));
}

} // namespace

LocalAdMediation::~LocalAdMediation() {
    MainThreadQueue::Instance().cancel(this);
}

void LocalAdMediation::initialise(const std::string&) {
    Log::Info("ads: the local mediation starts (no ad network; nothing leaves this machine)");
    nextFrame([this] {
        initialised_ = true;
        notifications().initialised.emit();
    });
}

void LocalAdMediation::setConsent(const AdConsent& consent) {
    Log::Info(std::string("ads: consent ") + (consent.hasUserConsent ? "given" : "not given"));
}

void LocalAdMediation::setUpFormat(AdFormat format, const AdUnit& unit) {
    Unit& u = this->unit(format);
    u.unit = unit;
    u.setUp = true;
    if (IsView(format)) loadNextFrame(format);
}

void LocalAdMediation::load(AdFormat format) {
    loadNextFrame(format);
}

bool LocalAdMediation::isReady(AdFormat format) const {
    return unit(format).ready;
}

void LocalAdMediation::show(AdFormat format) {
    if (format == AdFormat::Rewarded) return serveRewarded();
    if (!isReady(format)) {
        Log::Info("ads: no " + Name(format) + " loaded to show");
        return;
    }
    Log::Info("ads: the " + Name(format) + " would be shown here");
}

void LocalAdMediation::hide(AdFormat format) {
    if (IsView(format) && isReady(format)) Log::Info("ads: the " + Name(format) + " would be hidden here");
}

void LocalAdMediation::showDebugger() {
    Log::Info("ads: the local mediation has no debugging screen");
}

AdInfo LocalAdMediation::infoOf(AdFormat format) const {
    AdInfo info;
    info.format = format;
    info.adUnitId = unit(format).unit.id;
    info.networkName = "local";
    return info;
}

void LocalAdMediation::nextFrame(std::function<void()> call) {
    MainThreadQueue::Instance().post(this, std::move(call));
}

void LocalAdMediation::loadNextFrame(AdFormat format) {
    nextFrame([this, format] {
        if (!initialised_) {
            notifications().loadFailed.emit(infoOf(format),
                                            AdError{"NotInitialised", "the mediation has not started"});
            return;
        }
        unit(format).ready = true;
        notifications().loaded.emit(infoOf(format));
    });
}

// The video is granted at once: displayed, rewarded and closed on the next frame.
void LocalAdMediation::serveRewarded() {
    if (!isReady(AdFormat::Rewarded)) {
        nextFrame([this] {
            notifications().displayFailed.emit(infoOf(AdFormat::Rewarded),
                                               AdError{"NotReady", "no video loaded"});
        });
        return;
    }
    unit(AdFormat::Rewarded).ready = false;
    Log::Info("ads: the rewarded video is granted at once");
    nextFrame([this] {
        const AdInfo info = infoOf(AdFormat::Rewarded);
        notifications().displayed.emit(info);
        notifications().rewardReceived.emit(info, AdReward{"reward", 1});
        notifications().hidden.emit(info);
    });
}

} // namespace vt
