#include "engine/services/local/local_analytics.h"

#include "engine/core/log.h"
#include "engine/services/main_thread_queue.h"

#include <sstream>

namespace vt {
namespace {

std::string Describe(const AnalyticsValue& value) {
    std::ostringstream out;
    std::visit([&out](const auto& v) { out << v; }, value);
    return out.str();
}

} // namespace

LocalAnalytics::~LocalAnalytics() {
    MainThreadQueue::Instance().cancel(this);
}

void LocalAnalytics::checkDependencies(std::function<void(AnalyticsStatus)> done) {
    MainThreadQueue::Instance().post(this, [done = std::move(done)] {
        if (done) done(AnalyticsStatus::Available);
    });
}

void LocalAnalytics::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
    std::string line = "analytics event: " + name;
    for (const AnalyticsParameter& p : parameters)
        line += " " + p.name + "=" + Describe(p.value);
    Log::Info(line);
}

} // namespace vt
