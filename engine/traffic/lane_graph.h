#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace vt {

// A lane of a road, or a connector across a junction from one lane to the next: a polyline that
// traffic drives along at up to its speed limit.
struct TrafficLane {
    int id = -1;
    int edge = -1; // the road edge; -1 for a connector
    // The box around the points, and how many points it was measured for. Kept beside `edge` and
    // `points`: the search for the nearest lane reads only these of most lanes.
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    std::size_t boundedPoints = 0;
    std::vector<glm::vec3> points;
    std::vector<float> distances; // along the lane to each point
    float speedLimit = 13.9f;     // metres per second
    bool forward = true;          // drives from the edge's "from" node to its "to" node
    int laneIndex = 0;            // 0 is the lane nearest the kerb
    int junction = -1;            // connector: the junction it crosses; lane: the one it ends at (or -1)
    int approach = -1;            // which of that junction's approaches it belongs to (signals)
    int from = -1;                // connector: the lane it leaves
    std::vector<int> next;        // what may follow: connectors after a lane, one lane after a connector

    bool isConnector() const { return edge < 0; }
    float length() const { return distances.empty() ? 0 : distances.back(); }
    glm::vec3 positionAt(float s) const;
    glm::vec3 directionAt(float s) const;
    // Distance along the lane of the point nearest to p.
    float project(const glm::vec3& p) const;
    void measure(); // fills distances and the box from points
    // No point of the lane is nearer to p than this (squared), or 0 when the box is out of date.
    float distanceSquaredBound(const glm::vec3& p) const;
};

struct TrafficJunction {
    int node = -1;
    glm::vec3 center{0.0f};
    float radius = 0;
    bool signalled = false; // three or more roads meet: traffic lights give each approach its turn
    int approachCount = 0;
    std::vector<int> connectors;
};

// The lanes a world's road network offers to traffic.
struct LaneGraph {
    std::vector<TrafficLane> lanes;
    std::vector<TrafficJunction> junctions;

    bool empty() const { return lanes.empty(); }
    // The road lane (not a connector) whose centre line passes nearest to p, or -1.
    int nearestLane(const glm::vec3& p, float* along = nullptr, float* distance = nullptr) const;

private:
    // The last answer of nearestLane: asked first, it rules out most lanes by their boxes.
    mutable int lastNearest_ = -1;
};

} // namespace vt
