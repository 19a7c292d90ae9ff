#pragma once

#include "engine/services/attribution.h"
#include "engine/services/local/event_recorder.h"

namespace vt {

// Records each event and revenue record in attribution.jsonl in the data folder; nothing leaves
// this machine. A revenue record is the line named "ad_revenue".
class LocalAttribution final : public Attribution {
public:
    static constexpr const char* kFile = "attribution.jsonl";
    static constexpr const char* kRevenueName = "ad_revenue";

    void trackEvent(const std::string& name, const AttributionValues& values) override;
    void trackAdRevenue(const AdRevenueRecord& record) override;
    void flush() override { recorder_.flush(); }

private:
    EventRecorder recorder_{kFile};
};

} // namespace vt
