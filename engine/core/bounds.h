#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vt {

// An axis-aligned box: centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, max - min};
    }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const glm::vec3& p);
    void Encapsulate(const Bounds& other);
    // The box around this box carried by a transform matrix.
    Bounds Transformed(const glm::mat4& m) const;
};

} // namespace vt
