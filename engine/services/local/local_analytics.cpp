/*
 * Turns each event into one JSON object for the recorder and answers the dependency check through
 * the main thread queue, always as available.
 */
#include "engine/services/local/local_analytics.h"

#include "engine/services/main_thread_queue.h"

namespace vt {

LocalAnalytics::~LocalAnalytics() {
    MainThreadQueue::Instance().cancel(this);
}

void LocalAnalytics::checkDependencies(std::function<void(AnalyticsStatus)> done) {
    MainThreadQueue::Instance().post(this, [done = std::move(done)] {
        if (done) done(AnalyticsStatus::Available);
    });
}

void LocalAnalytics::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Json params = Json::object();
    // Values keep their own type in the JSON; a repeated name keeps the last value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    recorder_.record(name, std::move(params));
}

} // namespace vt
