#include "engine/world/lane_route.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <queue>
#include <unordered_map>

namespace vt {
namespace {
constexpr float kTowards = 0.5f;        // cosine: how well a start lane must run along the heading
constexpr float kOffsetCost = 4;        // metres of route per metre between an end and its lane
constexpr float kLaneChangeCost = 15;   // metres of route a lane change counts for
constexpr float kLaneChangeLength = 25; // metres driven while moving over to the next lane
constexpr float kMinSpacing = 0.1f;     // points closer than this to the previous one are left out
// A turn sharper than a right angle is a hairpin a bus takes slowly and wide, beyond the paving:
// it counts as this many metres, so that a route takes one only where that saves more.
constexpr float kHairpinCost = 150;
constexpr float kHairpinCosine = -0.2f;
constexpr float kUnreached = std::numeric_limits<float>::max();

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

struct Projection {
    float along = 0;
    float distance = kUnreached;
    glm::vec3 direction{0.0f};
};

// The lane's point nearest to p, measured in x/z.
Projection ProjectFlat(const TrafficLane& lane, const glm::vec3& p) {
    Projection best;
    for (std::size_t i = 1; i < lane.points.size(); ++i) {
        const glm::vec3 a = Flat(lane.points[i - 1]), d = Flat(lane.points[i]) - a;
        const float l2 = glm::dot(d, d);
        if (l2 <= 0) continue;
        const float t = std::clamp(glm::dot(Flat(p) - a, d) / l2, 0.0f, 1.0f);
        const float distance = glm::length(a + d * t - Flat(p));
        if (distance < best.distance)
            best = {lane.distances[i - 1] + t * (lane.distances[i] - lane.distances[i - 1]), distance,
                    d / std::sqrt(l2)};
    }
    return best;
}

bool Hairpin(const TrafficLane& connector) {
    return connector.isConnector() &&
           glm::dot(Flat(connector.directionAt(0)), Flat(connector.directionAt(connector.length()))) <
               kHairpinCosine;
}

bool Siblings(const TrafficLane& a, const TrafficLane& b) {
    return !a.isConnector() && !b.isConnector() && a.edge == b.edge && a.forward == b.forward && a.id != b.id;
}
} // namespace

std::vector<glm::vec3> PlanLaneRoute(const LaneGraph& graph, const glm::vec3& from, const glm::vec3& heading,
                                     const glm::vec3& to, float reach) {
    const std::vector<TrafficLane>& lanes = graph.lanes;
    const glm::vec3 flatHeading = Flat(heading);
    if (lanes.empty() || glm::length(flatHeading) < 1e-4f) return {};
    const glm::vec3 forward = glm::normalize(flatHeading);
    const std::size_t n = lanes.size();

    // Search states are lanes. A lane's cost is the route length at its start as if the vehicle had
    // driven all of it, so that a start lane begins below zero and a lane change keeps the place along.
    std::vector<float> cost(n, kUnreached), entry(n, 0), goalAlong(n, -1), goalCost(n, 0);
    std::vector<int> previous(n, -1);
    std::unordered_map<int, std::vector<int>> sameWay; // edge * 2 + forward: its road lanes
    using Item = std::pair<float, int>;                // state >= 0: on that lane; -1 - lane: arrived on it
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (const TrafficLane& lane : lanes) {
        const auto id = static_cast<std::size_t>(lane.id);
        if (!lane.isConnector()) {
            sameWay[lane.edge * 2 + (lane.forward ? 1 : 0)].push_back(lane.id);
            const Projection goal = ProjectFlat(lane, to);
            if (goal.distance <= reach) {
                goalAlong[id] = goal.along;
                goalCost[id] = goal.distance * kOffsetCost;
            }
        }
        const Projection start = ProjectFlat(lane, from);
        if (start.distance > reach || glm::dot(start.direction, forward) < kTowards) continue;
        const float c = start.distance * kOffsetCost - start.along;
        if (c < cost[id]) {
            cost[id] = c;
            entry[id] = start.along;
            open.push({c, lane.id});
        }
    }

    int arrived = -1;
    while (!open.empty()) {
        const auto [c, state] = open.top();
        open.pop();
        if (state < 0) {
            arrived = -1 - state;
            break;
        }
        const auto id = static_cast<std::size_t>(state);
        if (c > cost[id]) continue;
        const TrafficLane& lane = lanes[id];
        if (goalAlong[id] >= entry[id]) open.push({c + goalAlong[id] + goalCost[id], -1 - state});
        auto relax = [&](int next, float nextCost, float nextEntry) {
            const auto k = static_cast<std::size_t>(next);
            if (nextCost >= cost[k]) return;
            cost[k] = nextCost;
            entry[k] = nextEntry;
            previous[k] = state;
            open.push({nextCost, next});
        };
        const float length = lane.length() + (Hairpin(lane) ? kHairpinCost : 0);
        for (int next : lane.next)
            relax(next, c + length, 0);
        if (!lane.isConnector())
            for (int sibling : sameWay[lane.edge * 2 + (lane.forward ? 1 : 0)])
                if (sibling != state) relax(sibling, c + kLaneChangeCost, entry[id]);
    }
    if (arrived < 0) return {};

    std::vector<int> chain;
    for (int s = arrived; s >= 0; s = previous[static_cast<std::size_t>(s)])
        chain.push_back(s);
    std::reverse(chain.begin(), chain.end());
    std::vector<glm::vec3> line{from};
    auto add = [&](const glm::vec3& p) {
        if (glm::length(p - line.back()) > kMinSpacing) line.push_back(p);
    };
    bool changing = false;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto id = static_cast<std::size_t>(chain[i]);
        const TrafficLane& lane = lanes[id];
        const bool last = i + 1 == chain.size();
        // Of a run of lane changes only the lane driven on at the end counts.
        if (!last && Siblings(lane, lanes[static_cast<std::size_t>(chain[i + 1])])) {
            changing = true;
            continue;
        }
        const float end = last ? goalAlong[id] : lane.length();
        const float begin = changing ? std::min(end, entry[id] + kLaneChangeLength) : entry[id];
        changing = false;
        add(lane.positionAt(begin));
        for (std::size_t k = 1; k + 1 < lane.points.size(); ++k)
            if (lane.distances[k] > begin && lane.distances[k] < end) add(lane.points[k]);
        add(lane.positionAt(end));
    }
    return line;
}

} // namespace vt
