/*
 * Builds the numbered preference keys by appending the decimal number to a prefix, so bus 3 gives
 * "PlayerLock3" and "xrotation3"; the bare "xrotation" stays a separate key.
 */
#include "game/core/preference_keys.h"

namespace vantorra {

std::string PreferenceKeys::PlayerLock(int bus) {
    return "PlayerLock" + std::to_string(bus);
}
std::string PreferenceKeys::TempPlayer(int bus) {
    return "TempPlayer" + std::to_string(bus);
}
std::string PreferenceKeys::xrotationOf(int bus) {
    return xrotation + std::to_string(bus);
}
std::string PreferenceKeys::yaxisOf(int bus) {
    return yaxis + std::to_string(bus);
}
std::string PreferenceKeys::zaxisOf(int bus) {
    return zaxis + std::to_string(bus);
}

} // namespace vantorra
