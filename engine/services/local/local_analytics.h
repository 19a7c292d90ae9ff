#pragma once

#include "engine/services/analytics.h"

namespace vt {

// Logs each event at info level; nothing leaves this machine.
class LocalAnalytics final : public Analytics {
public:
    ~LocalAnalytics() override;
    void checkDependencies(std::function<void(AnalyticsStatus)> done) override;
    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

} // namespace vt
