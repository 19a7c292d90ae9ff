/*
 * Bends a planned path so that it runs through the pick-ups lying close to it. Each pick-up is
 * placed by its distance along the path, those within reach are sorted by that distance, and one
 * walk over the path merges them in while dropping the path points too close to them. Distances
 * are measured on the ground plane, but the points returned keep their own heights.
 */
#include "game/autoplay/pick_up_detour.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace vantorra {

namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

// Where along the path (metres from its start) a point lies nearest, and how far beside it.
struct Place {
    float along = 0;
    float beside = std::numeric_limits<float>::max();
};

Place NearestPlace(const std::vector<glm::vec3>& path, const std::vector<float>& starts, glm::vec3 point) {
    Place best;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec3 a = Flat(path[i]), b = Flat(path[i + 1]);
        const glm::vec3 ab = b - a;
        const float length = glm::length(ab);
        // The share of the segment at which the point projects, held to its two ends. A segment of
        // no length, from a repeated point, takes 0 instead of dividing by zero.
        const float t =
            length > 0 ? std::clamp(glm::dot(Flat(point) - a, ab) / (length * length), 0.0f, 1.0f) : 0;
        const float beside = glm::length(Flat(point) - (a + ab * t));
        if (beside < best.beside) best = {starts[i] + t * length, beside};
    }
    return best;
}

} // namespace

std::vector<glm::vec3> ThroughPickUps(const std::vector<glm::vec3>& path,
                                      const std::vector<glm::vec3>& pickUps, float reach, float clearance) {
    // Without a segment there is no place to measure from.
    if (path.size() < 2) return path;
    std::vector<float> starts(path.size(), 0);
    for (std::size_t i = 1; i < path.size(); ++i)
        starts[i] = starts[i - 1] + glm::length(Flat(path[i]) - Flat(path[i - 1]));
    const float total = starts.back();

    struct Stop {
        float along;
        glm::vec3 point;
    };
    std::vector<Stop> detours;
    for (const glm::vec3& p : pickUps) {
        const Place place = NearestPlace(path, starts, p);
        // Not at the very ends: the bus starts and ends where the plan says.
        if (place.beside <= reach && place.along > clearance && place.along < total - clearance)
            detours.push_back({place.along, p});
    }
    if (detours.empty()) return path;
    // The merge below only moves forward through the detours, so they must be in path order.
    std::sort(detours.begin(), detours.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });

    std::vector<glm::vec3> out;
    std::size_t next = 0;
    // With path points at 0, 10, 20 and 30 m, a pick-up at 12 m and a clearance of 5, the point at
    // 10 is dropped, being 2 m away, and the one at 20 stays, giving 0, pick-up, 20, 30.
    for (std::size_t i = 0; i < path.size(); ++i) {
        while (next < detours.size() && detours[next].along <= starts[i])
            out.push_back(detours[next++].point);
        const bool end = i == 0 || i + 1 == path.size();
        const bool nearDetour = std::any_of(detours.begin(), detours.end(), [&](const Stop& d) {
            return std::abs(d.along - starts[i]) < clearance;
        });
        if (end || !nearDetour) out.push_back(path[i]);
    }
    return out;
}

} // namespace vantorra
