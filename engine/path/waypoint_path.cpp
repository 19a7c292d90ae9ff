/*
 * Turns an object's waypoints into a list of positions and measures a polyline by distance along
 * it. WaypointPath and WaypointsOf produce such a list; Polyline takes one and stores, beside each
 * point, the running length up to it. segmentAt searches those lengths, pointAt and directionAt
 * build on it, and project goes the other way, from a position to a distance.
 */
#include "engine/path/waypoint_path.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace vt {

VT_REGISTER_COMPONENT(WaypointPath)

void WaypointPath::Fields(FieldVisitor& f) {
    f("points", points);
    f("loop", loop);
}

std::vector<glm::vec3> WaypointPath::worldPoints() const {
    std::vector<glm::vec3> result;
    if (!points.empty()) {
        for (const glm::vec3& p : points)
            result.push_back(transform().TransformPoint(p));
    } else {
        for (const Transform* child : transform().children())
            result.push_back(child->position());
    }
    // Closing the loop repeats the first point, so three corners give four points. A list that
    // already ends where it began gains no extra zero-length segment.
    if (loop && result.size() > 2 && result.front() != result.back()) result.push_back(result.front());
    return result;
}

std::vector<glm::vec3> WaypointsOf(const GameObject& pathObject) {
    if (const auto* path = pathObject.GetComponent<WaypointPath>()) return path->worldPoints();
    std::vector<glm::vec3> result;
    for (const Transform* child : pathObject.transform().children())
        result.push_back(child->position());
    return result;
}

Polyline::Polyline(std::vector<glm::vec3> points) : points_(std::move(points)) {
    distances_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i)
        distances_[i] = distances_[i - 1] + glm::length(points_[i] - points_[i - 1]);
}

std::size_t Polyline::segmentAt(float s) const {
    if (points_.size() < 2) return 0;
    // upper_bound finds the first point beyond s, and the segment starts one before it: with
    // lengths 0, 2, 5, s = 2 gives segment 1, and s = 5 gives 2, clamped to 1.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), s);
    std::size_t i = static_cast<std::size_t>(it - distances_.begin());
    return std::clamp<std::size_t>(i == 0 ? 0 : i - 1, 0, points_.size() - 2);
}

glm::vec3 Polyline::pointAt(float s) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (points_.size() == 1 || s <= 0) return points_.front();
    if (s >= length()) return points_.back();
    std::size_t i = segmentAt(s);
    float span = distances_[i + 1] - distances_[i];
    // Coinciding points make a span of zero, which must not be divided by.
    float t = span > 0 ? (s - distances_[i]) / span : 0;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

glm::vec3 Polyline::directionAt(float s) const {
    if (points_.size() < 2) return {0, 0, 1};
    std::size_t i = segmentAt(std::clamp(s, 0.0f, length()));
    glm::vec3 d = points_[i + 1] - points_[i];
    float l = glm::length(d);
    return l > 0 ? d / l : glm::vec3(0, 0, 1);
}

float Polyline::project(const glm::vec3& p, std::size_t first, std::size_t last) const {
    if (points_.size() < 2) return 0;
    // The early return keeps size() - 2 from wrapping around. If first lies beyond last, the loop
    // is skipped and the start of segment last is returned.
    last = std::min(last, points_.size() - 2);
    float best = std::numeric_limits<float>::max(), along = distances_[std::min(first, last)];
    for (std::size_t i = first; i <= last; ++i) {
        glm::vec3 a = points_[i], d = points_[i + 1] - a;
        float l2 = glm::dot(d, d);
        float t = l2 > 0 ? std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f) : 0;
        float dist = glm::length(a + d * t - p);
        if (dist < best) {
            best = dist;
            along = distances_[i] + t * (distances_[i + 1] - distances_[i]);
        }
    }
    return along;
}

} // namespace vt
