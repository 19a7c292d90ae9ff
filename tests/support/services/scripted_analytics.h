/*
 * Stands in for analytics in tests. Logged events can be read back at once, whereas a dependency
 * check is counted immediately and answered on deliver().
 */
#pragma once

#include "engine/services/analytics.h"
#include "tests/support/services/held_notifications.h"

#include <string>
#include <vector>

namespace vt::test {

// Analytics for tests: records every event; the dependency check answers the scripted status
// when the test delivers.
class ScriptedAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    const std::vector<Event>& events() const { return events_; }
    std::vector<std::string> eventNames() const;
    // Forgets the events alone; the check count, the scripted status and held answers stay.
    void clear() { events_.clear(); }

    // Must come before the check it is meant for, as each check keeps the status of its moment.
    void scriptStatus(AnalyticsStatus status) { status_ = status; }
    int dependencyChecks() const { return checks_; }
    int deliver() { return held_.deliver(); }

    void checkDependencies(std::function<void(AnalyticsStatus)> done) override;
    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    std::vector<Event> events_;
    HeldNotifications held_;
    AnalyticsStatus status_ = AnalyticsStatus::Available;
    int checks_ = 0;
};

} // namespace vt::test
