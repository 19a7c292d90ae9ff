/*
 * Tests and grows axis-aligned boxes; touching faces count as contact, and growth goes through the
 * corners because a box is stored as centre and half size.
 */
#include "engine/core/bounds.h"

#include <glm/common.hpp>

#include <cmath>

namespace vt {

bool Bounds::Contains(const glm::vec3& p) const {
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    glm::vec3 d = glm::abs(o.center - center);
    glm::vec3 reach = extents + o.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

void Bounds::Encapsulate(const glm::vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
    *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
}

// Absolute matrix entries add up the furthest reach along each axis: extents (1, 2, 3) turned 90
// degrees about z become (2, 1, 3).
Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds result;
    result.center = glm::vec3(m * glm::vec4(center, 1.0f));
    for (int row = 0; row < 3; ++row)
        result.extents[row] = std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y +
                              std::abs(m[2][row]) * extents.z;
    return result;
}

} // namespace vt
