/*
 * Names the analytics statuses and holds the out-of-line destructor of the interface.
 */
#include "engine/services/analytics.h"

namespace vt {

std::string_view ToString(AnalyticsStatus status) {
    switch (status) {
    case AnalyticsStatus::Available:
        return "Available";
    // The text is longer than the enumerator's name here.
    case AnalyticsStatus::Missing:
        return "UnavailableMissing";
    case AnalyticsStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "?";
}

Analytics::~Analytics() = default;

} // namespace vt
