/*
 * Turns a navigation path into spaced waypoints and evaluates a smooth curve through a list of
 * points.
 */
#include "game/route/route_waypoints.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vantorra {

std::vector<glm::vec3> RouteWaypoints(const glm::vec3& from, const std::vector<glm::vec3>& corners,
                                      const glm::vec3& target, float interval) {
    std::vector<glm::vec3> points;
    // Written as a negation so that a NaN interval is refused along with zero and negative ones;
    // the division below relies on it.
    if (corners.size() < 2 || !(interval > 0)) return points;
    const glm::vec3 toFirst = corners.front() - from;
    if (glm::length(toFirst) >= interval) points.push_back(from + glm::normalize(toFirst) * interval);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const glm::vec3 a = corners[i], b = corners[i + 1];
        const int n = static_cast<int>(std::ceil(glm::distance(a, b) / interval));
        for (int j = 1; j <= n; ++j) {
            // A 25 m stretch at interval 10 gives n = 3 and points at 6.25, 12.5 and 18.75 m. If
            // the first is kept, the second is skipped as only 6.25 m on, and the third is kept.
            const float f = std::clamp(static_cast<float>(j) / static_cast<float>(n + 1), 0.0f, 1.0f);
            const glm::vec3 p = a + (b - a) * f;
            if (!points.empty() && glm::distance(p, points.back()) < interval) continue;
            points.push_back(p);
        }
    }
    const glm::vec3 last = corners.back();
    const glm::vec3 toTarget = target - last;
    if (glm::length(toTarget) >= interval)
        points.push_back(target - glm::normalize(toTarget) * interval);
    else
        points.push_back(target);
    return points;
}

glm::vec3 CatmullRomPoint(const std::vector<glm::vec3>& points, float t) {
    const int n = static_cast<int>(points.size());
    if (n < 4) return n ? points.front() : glm::vec3(0.0f);
    // Six points make three segments: t = 0.5 gives s = 1.5, a = 1, u = 0.5, halfway from
    // points[2] to points[3]. At t = 1 the clamp holds a at 2 and u becomes 1, ending on
    // points[4].
    const float s = static_cast<float>(n - 3) * t;
    const int a = std::clamp(static_cast<int>(std::floor(s)), 0, n - 4);
    const float u = s - static_cast<float>(a);
    const glm::vec3 p0 = points[a], p1 = points[a + 1], p2 = points[a + 2], p3 = points[a + 3];
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (u * u) +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (u * u * u));
}

} // namespace vantorra
