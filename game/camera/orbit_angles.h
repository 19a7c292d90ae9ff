#pragma once

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace vantorra {

// Brings an angle (degrees) that has run one turn past ±360 back by a turn, then clamps it.
inline float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

// The normalised interpolation along the shorter way, t clamped to [0, 1].
inline glm::quat LerpRotation(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat goal = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + goal * t);
}

inline float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace vantorra
