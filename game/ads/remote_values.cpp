/*
 * Runs a chain of callbacks: start asks for the dependency check, its answer sets the defaults and
 * requests a fetch, and a successful fetch is activated and copied into the front's entries. The
 * entries live in the front, which also holds this object, so the callbacks keep a reference to
 * the front and reach this object through it. The stored status gates the copy, so reading before
 * the service is available changes nothing.
 */
#include "game/ads/remote_values.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"

#include <ctime>
#include <exception>

namespace vantorra {

namespace {

// Formats in UTC, not local time: the Unix epoch gives "1970-01-01 00:00:00", 19 characters, which
// fits the buffer with its terminator.
std::string TimeText(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

} // namespace

void RemoteValues::debugLog(const std::string& line) const {
    if (front_.ShowDebugLogs) vt::Log::Info(line);
}

void RemoteValues::start() {
    // The answers come on the main thread, possibly after the front is gone.
    vt::Ref<AdsManager> owner(&front_);
    // Captures the front's reference rather than this, because this object is destroyed together
    // with the front.
    vt::Services::analytics().checkDependencies([owner](vt::AnalyticsStatus status) {
        if (owner) owner->remote().onDependencies(status);
    });
}

void RemoteValues::onDependencies(vt::AnalyticsStatus status) {
    // Stored before the test, since ReadRemoteValues checks it later.
    status_ = status;
    if (status != vt::AnalyticsStatus::Available) {
        if (front_.ShowDebugLogs)
            vt::Log::Trace("Could not resolve all analytics dependencies: " +
                           std::string(vt::ToString(status)));
        return;
    }
    vt::RemoteConfig& config = vt::Services::remoteConfig();
    config.setDefaults(defaults());
    debugLog("RemoteConfig configured and ready!");
    vt::Ref<AdsManager> owner(&front_);
    config.fetch([owner](const vt::FetchResult& result) {
        if (owner) owner->remote().onFetched(result);
    });
}

// Merges the three lists into one set keyed by name. A name used in two lists keeps the later
// value: a string replaces a float, and a boolean replaces either.
vt::RemoteValues RemoteValues::defaults() const {
    vt::RemoteValues out;
    for (const FloatValuesRefined& e : front_.FloatValues)
        out[e.Name] = static_cast<double>(e.defaultValue);
    for (const StringValuesRefined& e : front_.StringValues)
        out[e.Name] = e.defaultValue;
    for (const BoleanValuesRefined& e : front_.BoleanValues)
        out[e.Name] = e.defaultValue;
    return out;
}

void RemoteValues::onFetched(const vt::FetchResult& result) {
    switch (result.outcome) {
    case vt::FetchOutcome::Failed:
    case vt::FetchOutcome::Throttled:
        debugLog("Fetch encountered an error.");
        break;
    case vt::FetchOutcome::Fetched:
    case vt::FetchOutcome::Pending:
        debugLog("Fetch completed successfully!");
        break;
    }
    vt::RemoteConfig& config = vt::Services::remoteConfig();
    switch (result.outcome) {
    case vt::FetchOutcome::Fetched:
        // Activation comes first, so that the read below sees the values just fetched.
        config.activate();
        ReadRemoteValues();
        debugLog("Remote data loaded and ready (last fetch time " + TimeText(result.time) + ").");
        break;
    case vt::FetchOutcome::Throttled:
        // Here the result's time is the end of the throttling, while for a fetched result it is
        // the time of the last fetch.
        debugLog("Fetch throttled until " + TimeText(result.time));
        break;
    case vt::FetchOutcome::Failed:
        debugLog("Fetch failed for unknown reason");
        break;
    case vt::FetchOutcome::Pending:
        debugLog("Latest Fetch call still pending.");
        break;
    }
}

void RemoteValues::ReadRemoteValues() {
    if (status_ != vt::AnalyticsStatus::Available) return;
    const vt::RemoteConfig& config = vt::Services::remoteConfig();
    // One exception ends the whole copy: if the second float throws, the first keeps its new
    // value, and the remaining floats, the strings and the booleans keep their old ones.
    try {
        for (FloatValuesRefined& e : front_.FloatValues)
            e.value = static_cast<float>(config.number(e.Name));
        for (StringValuesRefined& e : front_.StringValues)
            e.value = config.text(e.Name);
        for (BoleanValuesRefined& e : front_.BoleanValues)
            e.value = config.flag(e.Name);
    } catch (const std::exception& error) {
        debugLog(std::string("Exception Generated") + error.what());
    }
}

void RemoteValues::displayAllKeys() const {
    if (!front_.ShowDebugLogs) return;
    const std::vector<std::string> keys = vt::Services::remoteConfig().keys();
    vt::Log::Info("Current Keys:");
    for (const std::string& key : keys)
        vt::Log::Info("    " + key);
    const std::string prefix = "config_test_s";
    vt::Log::Info("GetKeysByPrefix(\"" + prefix + "\"):");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // "config_test_string" is listed, "my_config_test_s" is not.
    for (const std::string& key : keys)
        if (key.rfind(prefix, 0) == 0) vt::Log::Info("    " + key);
}

} // namespace vantorra
