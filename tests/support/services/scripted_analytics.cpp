/*
 * Stores events as they are logged, but holds the answer to a dependency check until the test
 * delivers it.
 */
#include "tests/support/services/scripted_analytics.h"

namespace vt::test {

std::vector<std::string> ScriptedAnalytics::eventNames() const {
    std::vector<std::string> names;
    for (const Event& e : events_)
        names.push_back(e.name);
    return names;
}

void ScriptedAnalytics::checkDependencies(std::function<void(AnalyticsStatus)> done) {
    ++checks_;
    // The status is copied now, so scripting another one affects later checks only. An empty
    // callback is skipped.
    held_.hold([done = std::move(done), status = status_] {
        if (done) done(status);
    });
}

void ScriptedAnalytics::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
    events_.push_back({name, parameters});
}

} // namespace vt::test
