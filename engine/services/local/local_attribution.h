#pragma once

#include "engine/services/attribution.h"

namespace vt {

// Logs each event and revenue record at info level; nothing leaves this machine.
class LocalAttribution final : public Attribution {
public:
    void trackEvent(const std::string& name, const AttributionValues& values) override;
    void trackAdRevenue(const AdRevenueRecord& record) override;
};

} // namespace vt
