#pragma once

#include "engine/core/reflection.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"

#include <string>

namespace vantorra {

class AdsManager;

// The remote-configuration entries of the ad front: a key, its current value and its default.
struct FloatValuesRefined {
    std::string Name;
    float value = 0;
    float defaultValue = 0;
    void Fields(vt::FieldVisitor& f) {
        f("Name", Name);
        f("value", value);
        f("defaultValue", defaultValue);
    }
};
struct StringValuesRefined {
    std::string Name;
    std::string value;
    std::string defaultValue;
    void Fields(vt::FieldVisitor& f) {
        f("Name", Name);
        f("value", value);
        f("defaultValue", defaultValue);
    }
};
struct BoleanValuesRefined {
    std::string Name;
    bool value = false;
    bool defaultValue = false;
    void Fields(vt::FieldVisitor& f) {
        f("Name", Name);
        f("value", value);
        f("defaultValue", defaultValue);
    }
};

// The ad front's part that starts the analytics service and fetches the remote values once per
// run into the front's entries.
class RemoteValues {
public:
    explicit RemoteValues(AdsManager& front) : front_(front) {}

    // The dependency check, then the defaults and one fetch when the service is available.
    void start();
    void onFetched(const vt::FetchResult& result);
    // Copies the service's values into the entries; only once the service is available.
    void ReadRemoteValues();
    void displayAllKeys() const;

    vt::AnalyticsStatus status() const { return status_; }

private:
    void onDependencies(vt::AnalyticsStatus status);
    vt::RemoteValues defaults() const;
    void debugLog(const std::string& line) const;

    AdsManager& front_;
    vt::AnalyticsStatus status_ = vt::AnalyticsStatus::UnavailableOther;
};

} // namespace vantorra
