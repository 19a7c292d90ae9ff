/*
 * Names the ad formats and holds the out-of-line destructor of the mediation interface.
 */
#include "engine/services/ad_mediation.h"

namespace vt {

std::string_view ToString(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::MediumRectangle:
        return "medium_rectangle";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    // Reached only for a value outside the enum.
    return "?";
}

AdMediation::~AdMediation() = default;

} // namespace vt
