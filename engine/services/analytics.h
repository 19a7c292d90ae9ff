#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt {

using AnalyticsValue = std::variant<std::string, double, std::int64_t>;
struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};
// In the order the caller gives them.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// Whether the analytics service has what it needs to run.
enum class AnalyticsStatus { Available, Missing, UnavailableOther };
std::string_view ToString(AnalyticsStatus status);

// Records named events with parameters.
class Analytics {
public:
    virtual ~Analytics();
    // Checks (and where it can, mends) what the service needs; the status arrives on the main
    // thread. Events logged before it are recorded all the same.
    virtual void checkDependencies(std::function<void(AnalyticsStatus)> done) = 0;
    virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    // Writes what waits to be recorded (scene loads, exit).
    virtual void flush() {}
};

} // namespace vt
