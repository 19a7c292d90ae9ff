#pragma once

#include "engine/services/analytics.h"
#include "engine/services/local/event_recorder.h"

namespace vt {

// Records each event in analytics.jsonl in the data folder; nothing leaves this machine.
class LocalAnalytics final : public Analytics {
public:
    static constexpr const char* kFile = "analytics.jsonl";

    ~LocalAnalytics() override;
    void checkDependencies(std::function<void(AnalyticsStatus)> done) override;
    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void flush() override { recorder_.flush(); }

private:
    EventRecorder recorder_{kFile};
};

} // namespace vt
