/*
 * Keeps one process-wide quality level, clamped on setting to the list of level names.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace vt {

QualitySettings::State& QualitySettings::state() {
    static State s;
    return s;
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels{"Low", "Medium", "High", "Ultra"};
    return levels;
}

void QualitySettings::SetQualityLevel(int level) {
    // With four names the range is 0 to 3, so 7 is stored as 3.
    state().level = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
}

} // namespace vt
