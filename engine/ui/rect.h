/*
 * Gives a rectangle stored as corner and size its min/max view, point test and overlap.
 */
#pragma once

#include <glm/vec2.hpp>

#include <algorithm>

namespace vt {

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Without overlap the size is clamped to zero: x ranges 0..2 and 5..6 give lo 5, hi 2, so
    // width 0 at x 5.
    Rect Intersection(const Rect& o) const {
        glm::vec2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
        return FromMinMax(lo, glm::max(lo, hi));
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace vt
