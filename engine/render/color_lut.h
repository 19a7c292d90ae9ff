#pragma once

#include "engine/core/color.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace vt {

// The colour grading of a look: what the lookup table does to each colour, in this order.
struct GradingLook {
    Color gain = Color::White(); // per channel
    float saturation = 1;        // 0 grey, 1 unchanged
    float contrast = 1;          // around mid grey; 1 unchanged
    float warmth = 0;            // -1 cold (blue lifted, red pressed) to 1 warm
    float blend = 1;             // how much of the grading is applied over the plain picture
    friend bool operator==(const GradingLook&, const GradingLook&) = default;
};

// A 3D colour lookup table built from a grading look: size³ RGB texels, red varying fastest, then
// green, then blue. The window backend uploads it as a 3D texture and grades the finished picture
// through it; sample() does the same lookup on the CPU.
class ColorLut {
public:
    static constexpr int kDefaultSize = 32;

    static ColorLut Build(const GradingLook& look, int size = kDefaultSize);
    // The graded colour of one input colour, computed directly (what each texel holds).
    static glm::vec3 Grade(const GradingLook& look, glm::vec3 rgb);
    // True when the look leaves every colour as it is, so the pass can be skipped.
    static bool IsIdentity(const GradingLook& look);

    int size() const { return size_; }
    const std::vector<std::uint8_t>& texels() const { return texels_; }
    // The table's colour for an input colour, interpolated between the texels like the GPU does.
    glm::vec3 sample(glm::vec3 rgb) const;

private:
    glm::vec3 texel(int r, int g, int b) const;
    int size_ = 0;
    std::vector<std::uint8_t> texels_;
};

} // namespace vt
