/*
 * Holds a colour as four float channels that default to opaque white, with named constants and a
 * blend.
 */
#pragma once

#include <glm/vec4.hpp>

namespace vt {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    glm::vec4 vec() const { return {r, g, b, a}; }
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// t is not clamped: going from 0 to 1 with t = 1.5 gives a channel of 1.5.
Color Lerp(const Color& a, const Color& b, float t);

} // namespace vt
