/*
 * Plays an ad mediation without a network: requests are written to the call list at once, while
 * their outcomes are queued as closures and take effect when the test delivers them. Loads set a
 * per-format ready flag, and showing a full-screen ad uses it up.
 */
#include "tests/support/services/scripted_ad_mediation.h"

#include <algorithm>

namespace vt::test {

int ScriptedAdMediation::count(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void ScriptedAdMediation::scriptLoads(AdFormat format, std::string failureCode) {
    loadFailure_[index(format)] = std::move(failureCode);
}

void ScriptedAdMediation::initialise(const std::string& sdkKey) {
    calls_.push_back("initialise " + sdkKey);
    // isInitialised() stays false until delivery, just as the notification does.
    held_.hold([this] {
        initialised_ = true;
        notifications().initialised.emit();
    });
}

void ScriptedAdMediation::setConsent(const AdConsent& given) {
    calls_.push_back("setConsent");
    consent = given;
}

void ScriptedAdMediation::setUpFormat(AdFormat format, const AdUnit& unit) {
    calls_.push_back("setUpFormat " + std::string(ToString(format)) + " " + unit.id);
    unitIds_[index(format)] = unit.id;
    // These two formats start loading on set-up, with no "load" entry in the call list; the others
    // wait for load().
    if (format == AdFormat::Banner || format == AdFormat::MediumRectangle) holdLoad(format);
}

void ScriptedAdMediation::load(AdFormat format) {
    record("load", format);
    holdLoad(format);
}

void ScriptedAdMediation::show(AdFormat format) {
    record("show", format);
    // Showing a banner or medium rectangle is just recorded and sends no display notifications.
    if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) holdDisplay(format);
}

void ScriptedAdMediation::hide(AdFormat format) {
    record("hide", format);
}

AdInfo ScriptedAdMediation::infoOf(AdFormat format) const {
    AdInfo info;
    info.format = format;
    info.adUnitId = unitIds_[index(format)];
    info.networkName = "scripted";
    info.revenue = revenue_.value_or(0);
    return info;
}

void ScriptedAdMediation::record(const char* call, AdFormat format) {
    calls_.push_back(std::string(call) + " " + std::string(ToString(format)));
}

void ScriptedAdMediation::holdLoad(AdFormat format) {
    // The failure code is copied when the load is requested, so a later scriptLoads() leaves loads
    // already held unchanged.
    held_.hold([this, format, failure = loadFailure_[index(format)]] {
        if (!failure.empty()) {
            notifications().loadFailed.emit(infoOf(format), AdError{failure, "scripted failure"});
            return;
        }
        ready_[index(format)] = true;
        notifications().loaded.emit(infoOf(format));
    });
}

void ScriptedAdMediation::holdDisplay(AdFormat format) {
    // Readiness is judged at the time of the call: a load still held doesn't count, even if it
    // would be delivered before this display.
    if (!ready_[index(format)]) {
        held_.hold([this, format] {
            notifications().displayFailed.emit(infoOf(format), AdError{"NotReady", ""});
        });
        return;
    }
    // One load serves one display, so a second show() before another load is delivered fails with
    // NotReady.
    ready_[index(format)] = false;
    const bool rewards = format == AdFormat::Rewarded && rewardGiven_;
    // Whether revenue is reported is fixed here, but infoOf() reads the amount on delivery:
    // scripting 0.5, showing, then scripting 0.7 reports 0.7.
    const bool paid = revenue_.has_value();
    held_.hold([this, format, rewards, paid] {
        const AdInfo info = infoOf(format);
        notifications().displayed.emit(info);
        if (paid) notifications().revenuePaid.emit(info);
        if (rewards) notifications().rewardReceived.emit(info, AdReward{"reward", 1});
        notifications().hidden.emit(info);
    });
}

} // namespace vt::test
