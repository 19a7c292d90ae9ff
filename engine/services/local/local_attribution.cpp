#include "engine/services/local/local_attribution.h"

#include "engine/core/log.h"

namespace vt {
namespace {

std::string Describe(const AttributionValues& values) {
    std::string out;
    for (const auto& [key, value] : values)
        out += " " + key + "=" + value;
    return out;
}

} // namespace

void LocalAttribution::trackEvent(const std::string& name, const AttributionValues& values) {
    Log::Info("attribution event: " + name + Describe(values));
}

void LocalAttribution::trackAdRevenue(const AdRevenueRecord& record) {
    Log::Info("attribution revenue: " + std::to_string(record.revenue) + " " + record.currency + " from " +
              record.networkName + Describe(record.extra));
}

} // namespace vt
