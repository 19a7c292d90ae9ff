/*
 * Turns events and ad revenue into JSON objects and hands both to one recorder, so they share a
 * file in the order they were tracked.
 */
#include "engine/services/local/local_attribution.h"

namespace vt {

void LocalAttribution::trackEvent(const std::string& name, const AttributionValues& values) {
    Json params = Json::object();
    for (const auto& [key, value] : values)
        params[key] = value;
    recorder_.record(name, std::move(params));
}

void LocalAttribution::trackAdRevenue(const AdRevenueRecord& record) {
    Json extra = Json::object();
    for (const auto& [key, value] : record.extra)
        extra[key] = value;
    // The extra values sit under their own key, so none of them can overwrite a fixed field.
    recorder_.record(kRevenueName, Json{{"network", record.networkName},
                                        {"mediation_platform", record.mediationPlatform},
                                        {"revenue", record.revenue},
                                        {"currency", record.currency},
                                        {"extra", std::move(extra)}});
}

} // namespace vt
