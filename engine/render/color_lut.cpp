/*
 * Bakes a colour grading look into a cube of RGB bytes and reads it back with smooth
 * interpolation. Build() runs Grade() once for each grid point, and sample() blends the eight
 * points around a colour.
 */
#include "engine/render/color_lut.h"

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// The weights add up to 1, so greys stay unchanged at any saturation.
constexpr glm::vec3 kLuma{0.299f, 0.587f, 0.114f};
// How far a full warmth bends the red and blue curves (as a power).
constexpr float kWarmthCurve = 0.25f;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

glm::vec3 ColorLut::Grade(const GradingLook& look, glm::vec3 rgb) {
    const glm::vec3 plain = glm::clamp(rgb, 0.0f, 1.0f);
    glm::vec3 c = plain * glm::vec3(look.gain.r, look.gain.g, look.gain.b);
    c = glm::mix(glm::vec3(glm::dot(c, kLuma)), c, look.saturation);
    c = (c - 0.5f) * look.contrast + 0.5f;
    // Must come before the powers below: a negative base would give NaN.
    c = glm::clamp(c, 0.0f, 1.0f);
    // A warm look lifts the red curve and presses the blue one, most in the mid tones; a cold look
    // the other way round. Black and white stay where they are.
    const float w = std::clamp(look.warmth, -1.0f, 1.0f) * kWarmthCurve;
    // At warmth 1, w is 0.25, so a value of 0.25 becomes about 0.35 in red and 0.18 in blue.
    c.r = std::pow(c.r, 1.0f - w);
    c.b = std::pow(c.b, 1.0f + w);
    return glm::mix(plain, c, std::clamp(look.blend, 0.0f, 1.0f));
}

bool ColorLut::IsIdentity(const GradingLook& look) {
    if (look.blend <= 0) return true;
    return look.gain.r == 1 && look.gain.g == 1 && look.gain.b == 1 && look.saturation == 1 &&
           look.contrast == 1 && look.warmth == 0;
}

ColorLut ColorLut::Build(const GradingLook& look, int size) {
    ColorLut lut;
    // Two points per axis is the least that allows interpolation, and it keeps the step from
    // dividing by zero.
    lut.size_ = std::max(2, size);
    const auto n = static_cast<std::size_t>(lut.size_);
    lut.texels_.resize(n * n * n * 3);
    const float step = 1.0f / static_cast<float>(lut.size_ - 1);
    std::size_t i = 0;
    // Red runs fastest and blue slowest, the order texel() indexes by: at size 2, (1, 0, 1) is
    // entry 5, starting at byte 15.
    for (int b = 0; b < lut.size_; ++b)
        for (int g = 0; g < lut.size_; ++g)
            for (int r = 0; r < lut.size_; ++r) {
                const glm::vec3 c = Grade(look, glm::vec3(r, g, b) * step);
                lut.texels_[i++] = ToByte(c.r);
                lut.texels_[i++] = ToByte(c.g);
                lut.texels_[i++] = ToByte(c.b);
            }
    return lut;
}

glm::vec3 ColorLut::texel(int r, int g, int b) const {
    const std::size_t i = (static_cast<std::size_t>((b * size_ + g) * size_ + r)) * 3;
    return glm::vec3(texels_[i], texels_[i + 1], texels_[i + 2]) / 255.0f;
}

glm::vec3 ColorLut::sample(glm::vec3 rgb) const {
    if (size_ < 2) return rgb;
    const glm::vec3 p = glm::clamp(rgb, 0.0f, 1.0f) * static_cast<float>(size_ - 1);
    // Stops one short of the last point so that lo + 1 exists; an input of 1 then gets a fraction
    // of 1.
    const glm::ivec3 lo = glm::min(glm::ivec3(p), glm::ivec3(size_ - 2));
    const glm::vec3 f = p - glm::vec3(lo);
    glm::vec3 result(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::ivec3 d{corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        // Takes f on axes where this corner is the upper one and 1 - f elsewhere, so the eight
        // weights add up to 1.
        const glm::vec3 weight = glm::mix(1.0f - f, f, glm::vec3(d));
        result += texel(lo.x + d.x, lo.y + d.y, lo.z + d.z) * (weight.x * weight.y * weight.z);
    }
    return result;
}

} // namespace vt
