#pragma once

#include "engine/world/world_description.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace vt {

// One road leaving a node.
struct RoadEnd {
    int edge = -1;
    bool atFrom = true;        // the edge starts at this node
    glm::vec2 direction{0.0f}; // away from the node, in x/z
    float angle = 0;           // of `direction`, for sorting around the node
};

// The roads meeting at a node and the paved area where they meet. Roads stop `trim` metres
// from the node; the area between their ends is the junction's outline (a convex polygon).
struct JunctionShape {
    int node = -1;
    std::vector<RoadEnd> ends; // sorted by angle
    float trim = 0;
    std::vector<glm::vec2> outline;
    bool isCrossing() const { return ends.size() >= 3; }
};

// The road graph of a world description with the geometry every builder shares.
class RoadNetwork {
public:
    explicit RoadNetwork(const WorldDescription& world);

    const WorldDescription& world() const { return world_; }
    const std::vector<JunctionShape>& junctions() const { return junctions_; } // one per node
    const JunctionShape& junction(int node) const { return junctions_[static_cast<std::size_t>(node)]; }

    // The part of an edge between its junctions, at road level.
    glm::vec3 start(int edge) const;
    glm::vec3 end(int edge) const;
    // Unit direction from -> to in x/z, and the unit vector to its right (x/z, y = 0).
    glm::vec3 forward(int edge) const;
    glm::vec3 right(int edge) const;
    float trimmedLength(int edge) const;
    // A point of the edge: `along` metres from its trimmed start, `across` metres to the right.
    // An edge whose nodes stand on the terrain follows the ground between them.
    glm::vec3 pointOnEdge(int edge, float along, float across) const;
    // Road level at a point (x, z) of a node's junction: flat at the node's height, or on the
    // terrain when the node stands on it.
    float junctionHeight(int node, const glm::vec2& point) const;

private:
    void shapeJunction(JunctionShape& junction);
    bool onTerrain(int node) const;

    const WorldDescription& world_;
    std::vector<JunctionShape> junctions_;
};

// Convex hull of points in x/z, ordered so that a triangle fan over it faces up (+y).
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);

} // namespace vt
