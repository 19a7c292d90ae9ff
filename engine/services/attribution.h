#pragma once

#include <map>
#include <string>

namespace vt {

using AttributionValues = std::map<std::string, std::string>;

// The revenue of one paid ad impression.
struct AdRevenueRecord {
    std::string networkName;
    std::string mediationPlatform;
    double revenue = 0;
    std::string currency = "USD";
    AttributionValues extra;
};

// Install attribution: named events with string values, and ad revenue.
class Attribution {
public:
    virtual ~Attribution();
    virtual void trackEvent(const std::string& name, const AttributionValues& values) = 0;
    virtual void trackAdRevenue(const AdRevenueRecord& record) = 0;
    // Writes what waits to be recorded (scene loads, exit).
    virtual void flush() {}
};

} // namespace vt
