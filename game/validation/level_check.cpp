/*
 * Formats numbers and map positions for the messages of the rules; a position is given in whole
 * units and without its height.
 */
#include "game/validation/level_check.h"

#include <cstdio>

namespace vantorra::validation {

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string At(const glm::vec3& point) {
    return "(x " + Fixed(point.x) + ", z " + Fixed(point.z) + ")";
}

} // namespace vantorra::validation
