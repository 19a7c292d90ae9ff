/*
 * Measures lane polylines and finds the road lane nearest to a point. measure() must run after the
 * points change, because positions, directions and projections rely on the distances it stores.
 * The search projects the point onto a lane and measures to the position there, skipping lanes
 * whose boxes are too far away.
 */
#include "engine/traffic/lane_graph.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace vt {

void TrafficLane::measure() {
    distances.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        distances[i] = distances[i - 1] + glm::length(points[i] - points[i - 1]);
    boundsMin = boundsMax = points.empty() ? glm::vec3(0.0f) : points.front();
    for (const glm::vec3& point : points) {
        boundsMin = glm::min(boundsMin, point);
        boundsMax = glm::max(boundsMax, point);
    }
    boundedPoints = points.size();
}

float TrafficLane::distanceSquaredBound(const glm::vec3& p) const {
    // Zero rules out nothing, so a lane with a stale box is still measured. The staleness test
    // compares only point counts; moving a point in place needs a new measure().
    if (boundedPoints != points.size() || points.empty()) return 0;
    // On each axis this is how far p lies beyond the box, or 0 within it. For a box from (0,0,0)
    // to (10,0,0) and p at (13,0,4) it is (3,0,4), giving 25.
    const glm::vec3 outside = glm::max(glm::max(boundsMin - p, p - boundsMax), glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

// Clamps s to the ends of the lane. With points at distances 0, 10 and 30, s = 15 lies a quarter
// of the way along the second segment.
glm::vec3 TrafficLane::positionAt(float s) const {
    if (points.empty()) return glm::vec3(0.0f);
    if (s <= 0) return points.front();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (s <= distances[i]) {
            float span = distances[i] - distances[i - 1];
            float t = span > 0 ? (s - distances[i - 1]) / span : 0;
            return points[i - 1] + (points[i] - points[i - 1]) * t;
        }
    return points.back();
}

glm::vec3 TrafficLane::directionAt(float s) const {
    if (points.size() < 2) return {0, 0, 1};
    std::size_t i = 1;
    // At a point shared by two segments the earlier one gives the direction; beyond the end the
    // last one does.
    while (i + 1 < points.size() && s > distances[i])
        ++i;
    glm::vec3 d = points[i] - points[i - 1];
    float l = glm::length(d);
    return l > 0 ? d / l : glm::vec3(0, 0, 1);
}

float TrafficLane::project(const glm::vec3& p) const {
    float best = std::numeric_limits<float>::max(), along = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        glm::vec3 a = points[i - 1], d = points[i] - a;
        float l2 = glm::dot(d, d);
        // Clamping keeps the foot of the perpendicular on the segment; a zero-length segment
        // counts as its first point.
        float t = l2 > 0 ? std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f) : 0;
        float dist = glm::length(a + d * t - p);
        if (dist < best) {
            best = dist;
            along = distances[i - 1] + t * (distances[i] - distances[i - 1]);
        }
    }
    return along;
}

int LaneGraph::nearestLane(const glm::vec3& p, float* along, float* distance) const {
    const auto distanceTo = [&p](const TrafficLane& lane, float& s) {
        s = lane.project(p);
        return glm::length(lane.positionAt(s) - p);
    };
    // A lane whose box lies farther than a lane already measured cannot be the nearest: its own
    // distance is larger still. The margin keeps rounding from ruling out a tie.
    float bound = std::numeric_limits<float>::max();
    // The remembered index may come from a longer lane list, hence the range check. This lane only
    // sets the bound and is measured again below, so on a tie the lowest index wins whatever was
    // remembered.
    if (lastNearest_ >= 0 && static_cast<std::size_t>(lastNearest_) < lanes.size() &&
        !lanes[static_cast<std::size_t>(lastNearest_)].isConnector()) {
        float s = 0;
        bound = distanceTo(lanes[static_cast<std::size_t>(lastNearest_)], s);
    }
    int best = -1, bestIndex = -1;
    float bestDistance = std::numeric_limits<float>::max(), bestAlong = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const TrafficLane& lane = lanes[i];
        if (lane.isConnector()) continue;
        const float reach = std::min(bound, bestDistance) * (1 + 1e-5f) + 0.01f;
        // The limit of 1e18 keeps the square within float range. With a lane known at 2 m, reach
        // is about 2.01 and a box 3 m away is skipped.
        if (reach < 1e18f && lane.distanceSquaredBound(p) > reach * reach) continue;
        float s = 0;
        const float d = distanceTo(lane, s);
        if (d < bestDistance) {
            bestDistance = d;
            bestAlong = s;
            best = lane.id;
            bestIndex = static_cast<int>(i);
        }
    }
    // Stores the index, not the id that is returned. This write happens in a const method, so
    // calls on one graph must not overlap between threads.
    lastNearest_ = bestIndex;
    if (along) *along = bestAlong;
    if (distance) *distance = bestDistance;
    return best;
}

} // namespace vt
