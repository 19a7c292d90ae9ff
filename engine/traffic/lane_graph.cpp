#include "engine/traffic/lane_graph.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace vt {

void TrafficLane::measure() {
    distances.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        distances[i] = distances[i - 1] + glm::length(points[i] - points[i - 1]);
}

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
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max(), bestAlong = 0;
    for (const TrafficLane& lane : lanes) {
        if (lane.isConnector()) continue;
        float s = lane.project(p);
        float d = glm::length(lane.positionAt(s) - p);
        if (d < bestDistance) {
            bestDistance = d;
            bestAlong = s;
            best = lane.id;
        }
    }
    if (along) *along = bestAlong;
    if (distance) *distance = bestDistance;
    return best;
}

} // namespace vt
