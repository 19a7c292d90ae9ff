/*
 * Measures driven lines across the ground, ignoring height in every distance. Resample turns a
 * line into evenly spaced points, Nearest projects a point onto its segments, and PassesThrough
 * walks the points until one touches a zone. The positions the last two return are both metres
 * from the line's start, so they can be compared for the same line.
 */
#include "game/validation/route_line.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantorra::validation {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float LineLength(const Line& line) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += FlatDistance(line[i - 1], line[i]);
    return length;
}

Line Resample(const Line& line, float spacing) {
    if (line.size() < 2) return line;
    Line out{line.front()};
    float carried = 0; // metres since the last point written
    for (std::size_t i = 1; i < line.size(); ++i) {
        const glm::vec3 a = line[i - 1], b = line[i];
        const float length = FlatDistance(a, b);
        // The spacing, which must be above zero, runs on across corners. With spacing 2 and two 3
        // m segments, the first writes a point at 2 m and carries 1 m, so the second writes its
        // point 1 m in, at 4 m.
        float at = spacing - carried;
        for (; at < length; at += spacing)
            out.push_back(a + (b - a) * (at / length));
        carried = length - (at - spacing);
    }
    if (FlatDistance(out.back(), line.back()) > 1e-3f) out.push_back(line.back());
    return out;
}

NearestOnLine Nearest(const Line& line, const glm::vec3& p) {
    NearestOnLine best{0, std::numeric_limits<float>::infinity()};
    if (line.size() == 1) return {0, FlatDistance(line.front(), p)};
    float walked = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const glm::vec3 a = line[i - 1], b = line[i];
        const glm::vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
        const float l2 = glm::dot(ab, ab);
        // A segment of zero length would divide by zero, so its start is used instead.
        const float t = l2 > 0 ? std::clamp(glm::dot(ap, ab) / l2, 0.0f, 1.0f) : 0.0f;
        const float distance = glm::length(ap - ab * t);
        const float length = std::sqrt(l2);
        if (distance < best.distance) best = {walked + t * length, distance};
        walked += length;
    }
    return best;
}

bool Zone::touches(const glm::vec3& p, float margin) const {
    // Turned into the box's own frame, where its sides lie along the axes.
    const glm::vec3 local = glm::inverse(rotation) * (p - center);
    return std::abs(local.x) <= half.x + margin && std::abs(local.z) <= half.z + margin;
}

std::optional<float> PassesThrough(const Line& samples, const Zone& zone, float margin) {
    float walked = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) walked += FlatDistance(samples[i - 1], samples[i]);
        // Points are tested, not the segments between them, so samples must lie closer together
        // than the zone is deep.
        if (zone.touches(samples[i], margin)) return walked;
    }
    return std::nullopt;
}

} // namespace vantorra::validation
