/*
 * Works out where roads meet and where their straight parts begin. The constructor first records
 * both ends of every edge at their nodes and then shapes each junction, since the trim and the
 * outline depend on all the roads that meet there. The trim is the distance from the node at which
 * the roads stop; start, end and pointOnEdge build on it, so positions along an edge count from
 * the junction's mouth and not from the node.
 */
#include "engine/world/road_network.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {
constexpr float kPi = 3.14159265f;

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on a line.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
} // namespace

// Monotone chain: after sorting by x, one sweep builds the lower side and a sweep back builds the
// upper. Points that don't make a left turn are popped, which also drops those on a straight side
// and duplicates.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    if (points.size() < 3) return points;
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // `lower` keeps the way back from popping points of the finished lower side.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        const glm::vec2& p = points[i - 1];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // The way back ends on the starting point again, so the last entry is a repeat.
    hull.resize(k - 1);
    // The chain runs counter-clockwise in (x, z), which makes fans face down: reverse it.
    std::reverse(hull.begin(), hull.end());
    return hull;
}

RoadNetwork::RoadNetwork(const WorldDescription& world) : world_(world), junctions_(world.nodes.size()) {
    for (std::size_t n = 0; n < junctions_.size(); ++n)
        junctions_[n].node = static_cast<int>(n);
    for (std::size_t e = 0; e < world.edges.size(); ++e) {
        const RoadEdge& edge = world.edges[e];
        glm::vec2 a = Flat(world.nodes[static_cast<std::size_t>(edge.from)].position);
        glm::vec2 b = Flat(world.nodes[static_cast<std::size_t>(edge.to)].position);
        glm::vec2 d = glm::normalize(b - a);
        // Directions point away from the node at both ends, hence the minus for the `to` end.
        junctions_[static_cast<std::size_t>(edge.from)].ends.push_back(
            {static_cast<int>(e), true, d, std::atan2(d.y, d.x)});
        junctions_[static_cast<std::size_t>(edge.to)].ends.push_back(
            {static_cast<int>(e), false, -d, std::atan2(-d.y, -d.x)});
    }
    for (JunctionShape& j : junctions_)
        shapeJunction(j);
}

void RoadNetwork::shapeJunction(JunctionShape& j) {
    std::sort(j.ends.begin(), j.ends.end(),
              [](const RoadEnd& a, const RoadEnd& b) { return a.angle < b.angle; });
    if (j.ends.size() < 2) return; // a dead end stops at its node
    float widest = 0, shortest = 1e9f;
    for (const RoadEnd& end : j.ends) {
        const RoadEdge& edge = world_.edges[static_cast<std::size_t>(end.edge)];
        widest = std::max(widest, edge.halfWidth());
        glm::vec3 a = world_.nodes[static_cast<std::size_t>(edge.from)].position;
        glm::vec3 b = world_.nodes[static_cast<std::size_t>(edge.to)].position;
        shortest = std::min(shortest, glm::length(Flat(b) - Flat(a)));
    }
    // Two neighbouring roads at angle t overlap up to w / tan(t / 2) from the node.
    float trim = j.isCrossing() ? widest : 0.5f;
    // With widest = 5, roads 90 degrees apart need a trim of 5 / tan(45) = 5, and 60 degrees apart
    // 5 / tan(30) = 8.7. Sorting by angle makes list neighbours real neighbours, and the last
    // pairs with the first by adding a full turn. Gaps near or above a half turn are left out: the
    // roads don't overlap there, and the tangent turns negative beyond it.
    for (std::size_t i = 0; i < j.ends.size(); ++i) {
        const RoadEnd& a = j.ends[i];
        const RoadEnd& b = j.ends[(i + 1) % j.ends.size()];
        float gap = b.angle - a.angle;
        if (gap <= 0) gap += 2 * kPi;
        if (gap < kPi * 0.97f) trim = std::max(trim, widest / std::tan(gap * 0.5f));
    }
    // Both ends of a road lose at most 45% of its length, so at least a tenth of it is left
    // between the junctions.
    j.trim = std::min(trim, shortest * 0.45f);

    glm::vec2 center = Flat(world_.nodes[static_cast<std::size_t>(j.node)].position);
    // With the node among the points the outline covers it even where two roads leave towards the
    // same side.
    std::vector<glm::vec2> corners{center};
    for (const RoadEnd& end : j.ends) {
        const RoadEdge& edge = world_.edges[static_cast<std::size_t>(end.edge)];
        glm::vec2 side(end.direction.y, -end.direction.x);
        glm::vec2 mouth = center + end.direction * j.trim;
        corners.push_back(mouth + side * edge.halfWidth());
        corners.push_back(mouth - side * edge.halfWidth());
    }
    j.outline = ConvexHull(corners);
}

glm::vec3 RoadNetwork::forward(int e) const {
    const RoadEdge& edge = world_.edges[static_cast<std::size_t>(e)];
    glm::vec3 d = world_.nodes[static_cast<std::size_t>(edge.to)].position -
                  world_.nodes[static_cast<std::size_t>(edge.from)].position;
    d.y = 0;
    return glm::normalize(d);
}

// Level, like forward: a road along +z has +x on its right.
glm::vec3 RoadNetwork::right(int e) const {
    glm::vec3 f = forward(e);
    return {f.z, 0, -f.x};
}

glm::vec3 RoadNetwork::start(int e) const {
    const RoadEdge& edge = world_.edges[static_cast<std::size_t>(e)];
    glm::vec3 a = world_.nodes[static_cast<std::size_t>(edge.from)].position;
    glm::vec3 b = world_.nodes[static_cast<std::size_t>(edge.to)].position;
    float length = glm::length(Flat(b) - Flat(a));
    // The fraction comes from level distances, as the trim does, but is applied to the height too,
    // so a sloping road starts at the height it has there.
    float t = junction(edge.from).trim / length;
    return a + (b - a) * t;
}

glm::vec3 RoadNetwork::end(int e) const {
    const RoadEdge& edge = world_.edges[static_cast<std::size_t>(e)];
    glm::vec3 a = world_.nodes[static_cast<std::size_t>(edge.from)].position;
    glm::vec3 b = world_.nodes[static_cast<std::size_t>(edge.to)].position;
    float length = glm::length(Flat(b) - Flat(a));
    float t = junction(edge.to).trim / length;
    return b + (a - b) * t;
}

float RoadNetwork::trimmedLength(int e) const {
    return glm::length(Flat(end(e)) - Flat(start(e)));
}

// `along` counts from the trimmed start, and `across` is positive to the right of the edge's
// direction.
glm::vec3 RoadNetwork::pointOnEdge(int e, float along, float across) const {
    glm::vec3 s = start(e), t = end(e);
    float length = std::max(trimmedLength(e), 1e-4f);
    glm::vec3 p = s + (t - s) * (along / length) + right(e) * across;
    // A straight line between the nodes would cut through hills and bridge hollows.
    const RoadEdge& edge = world_.edges[static_cast<std::size_t>(e)];
    // If either node has a height of its own, the road keeps the straight line between its ends
    // and doesn't follow the ground.
    if (onTerrain(edge.from) && onTerrain(edge.to))
        p.y = world_.groundHeight(p.x, p.z) + kRoadLiftOverTerrain;
    return p;
}

bool RoadNetwork::onTerrain(int node) const {
    return world_.terrain && !world_.nodes[static_cast<std::size_t>(node)].hasHeight;
}

// Uses the same lift as pointOnEdge, so a junction on terrain meets roads that follow the ground
// at the same height.
float RoadNetwork::junctionHeight(int node, const glm::vec2& point) const {
    if (onTerrain(node)) return world_.groundHeight(point.x, point.y) + kRoadLiftOverTerrain;
    return world_.nodes[static_cast<std::size_t>(node)].position.y;
}

} // namespace vt
