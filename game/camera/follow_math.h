#pragma once

#include "engine/core/transform.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace vantorra::follow {

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

inline float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

// Interpolates between two angles in degrees along the shorter arc.
inline float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * Clamp01(t);
}

// Brings an angle that went once around into [-360, 360], then clamps it to the limits.
inline float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

// The space a follow camera's offset is given in.
enum class Space { World = 0, Self = 1 };

// The point at an offset from a target: turned and scaled with the target in its own space, or
// simply added to its position in world space.
inline glm::vec3 OffsetPoint(const vt::Transform& target, const glm::vec3& offset, Space space) {
    return space == Space::Self ? target.TransformPoint(offset) : target.position() + offset;
}

} // namespace vantorra::follow
