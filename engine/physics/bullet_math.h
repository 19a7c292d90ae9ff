#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vt {

// Both sides use the same axes (+X right, +Y up, +Z forward), so conversions copy components.
inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

} // namespace vt
