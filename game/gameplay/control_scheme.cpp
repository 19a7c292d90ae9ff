/*
 * Maps a scheme number to the vehicle's two steering flags; an unknown number gives nullopt, so a
 * caller can leave the current flags alone.
 */
#include "game/gameplay/control_scheme.h"

namespace vantorra {

std::optional<SteeringInput> ControlScheme::InputFor(int scheme) {
    switch (scheme) {
    case kTilt:
        return SteeringInput{true, false};
    case kButtons:
        return SteeringInput{false, false};
    case kWheel:
        return SteeringInput{false, true};
    default:
        return std::nullopt;
    }
}

} // namespace vantorra
