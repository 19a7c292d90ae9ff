/*
 * Reads a stored value as a number, text or flag, whichever type it really has. The three readers
 * fetch it through the virtual value() and test for bool, then double, which leaves string as the
 * last case. An absent key gives the empty result of the type asked for.
 */
#include "engine/services/remote_config.h"

#include <charconv>

namespace vt {

std::string_view ToString(FetchOutcome outcome) {
    switch (outcome) {
    case FetchOutcome::Fetched:
        return "fetched";
    case FetchOutcome::Throttled:
        return "throttled";
    case FetchOutcome::Failed:
        return "failed";
    case FetchOutcome::Pending:
        return "pending";
    }
    return "?";
}

RemoteConfig::~RemoteConfig() = default;

double RemoteConfig::number(const std::string& key) const {
    const std::optional<RemoteValue> v = value(key);
    if (!v) return 0;
    if (const bool* b = std::get_if<bool>(&*v)) return *b ? 1 : 0;
    if (const double* d = std::get_if<double>(&*v)) return *d;
    const std::string& s = std::get<std::string>(*v);
    double parsed = 0;
    // Parses the leading number: "12abc" gives 12. Text without one, such as "true", leaves 0.
    std::from_chars(s.data(), s.data() + s.size(), parsed);
    return parsed;
}

std::string RemoteConfig::text(const std::string& key) const {
    const std::optional<RemoteValue> v = value(key);
    if (!v) return {};
    if (const bool* b = std::get_if<bool>(&*v)) return *b ? "true" : "false";
    if (const double* d = std::get_if<double>(&*v)) {
        // The shortest form that reads back to the same double fits in 32 characters; 0.5 becomes
        // "0.5".
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, *d).ptr;
        return std::string(buffer, end);
    }
    return std::get<std::string>(*v);
}

bool RemoteConfig::flag(const std::string& key) const {
    const std::optional<RemoteValue> v = value(key);
    if (!v) return false;
    if (const bool* b = std::get_if<bool>(&*v)) return *b;
    if (const double* d = std::get_if<double>(&*v)) return *d != 0;
    const std::string& s = std::get<std::string>(*v);
    // The match is exact, so "TRUE" and "yes" read as false.
    return s == "true" || s == "1";
}

} // namespace vt
