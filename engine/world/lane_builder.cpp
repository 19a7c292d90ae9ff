/*
 * Derives the traffic lane graph from the road network. A first pass lays the lanes of each road
 * between its trimmed ends and notes, per node and road end, which arrive and which leave. A
 * second pass joins them across each junction with curved connector lanes, which needs the
 * complete lists of the first. Road lanes and connectors share one array in which a lane's id is
 * its index, and a road lane leads to other road lanes through connectors.
 */
#include "engine/world/road_network.h"
#include "engine/world/world_builder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vt::world_build {
namespace {
constexpr float kLateralAcceleration = 2.5f; // m/s^2 a turning car is allowed
constexpr float kSlowestTurn = 3.0f;         // m/s
constexpr int kConnectorSegments = 10;

enum class Turn { Straight, Right, Left, Back };

// Compares two level unit directions by cosine, so within about 45 degrees counts as straight on
// and within about 45 degrees of reversal as turning back. For travel (0, 0, 1) the right-hand
// vector is (1, 0, 0): leaving along +x is a right turn, along -x a left.
Turn Classify(const glm::vec3& travel, const glm::vec3& next) {
    float straight = glm::dot(travel, next);
    float right = glm::dot(next, glm::vec3(travel.z, 0, -travel.x));
    if (straight > 0.7f) return Turn::Straight;
    if (straight < -0.7f) return Turn::Back;
    return right > 0 ? Turn::Right : Turn::Left;
}

// A lane on several lanes of one direction may only turn towards its own side (the kerb lane
// right, the innermost left, middle lanes straight on), so turns from one approach never cross.
bool LaneMayTake(int laneIndex, int laneCount, Turn turn) {
    if (laneCount <= 1 || turn == Turn::Back) return true;
    if (turn == Turn::Straight) return true;
    if (turn == Turn::Right) return laneIndex == 0;
    return laneIndex == laneCount - 1;
}

// Joins the end of one lane to the start of another with a cubic Bezier curve that leaves and
// arrives along their directions, so a vehicle's heading doesn't jump at the joints. The caller
// fills in the id and the links.
TrafficLane Connector(const TrafficLane& from, const TrafficLane& to) {
    TrafficLane c;
    glm::vec3 p0 = from.points.back(), p3 = to.points.front();
    glm::vec3 t0 = from.directionAt(from.length()), t3 = to.directionAt(0);
    // The minimum keeps the control points apart from the ends even where the lanes almost touch.
    float handle = std::max(0.5f, glm::length(p3 - p0) * 0.4f);
    glm::vec3 p1 = p0 + t0 * handle, p2 = p3 - t3 * handle;
    for (int i = 0; i <= kConnectorSegments; ++i) {
        float t = static_cast<float>(i) / kConnectorSegments, u = 1 - t;
        c.points.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
    c.measure();
    // Turning speed from the bend's radius: the chord over the angle turned.
    float angle = std::acos(std::clamp(glm::dot(t0, t3), -1.0f, 1.0f));
    float limit = std::min(from.speedLimit, to.speedLimit);
    // An arc of radius r turning by an angle has a chord of 2 r sin(angle / 2). A right angle over
    // a 10 m chord gives r = 7.1 m and sqrt(2.5 * 7.1) = 4.2 m/s. Gentler bends keep the lower
    // limit of the two lanes.
    if (angle > 0.2f) {
        float radius = glm::length(p3 - p0) / std::max(0.2f, 2 * std::sin(angle * 0.5f));
        limit = std::min(limit, std::max(kSlowestTurn, std::sqrt(kLateralAcceleration * radius)));
    }
    c.speedLimit = limit;
    return c;
}
} // namespace

LaneGraph BuildLanes(const RoadNetwork& net) {
    const WorldDescription& world = net.world();
    LaneGraph graph;
    // Per node and per road end there: lanes arriving and lanes leaving, by lane index.
    struct EndLanes {
        std::vector<int> arriving, leaving;
    };
    std::vector<std::vector<EndLanes>> at(world.nodes.size());
    for (std::size_t n = 0; n < world.nodes.size(); ++n)
        at[n].resize(net.junction(static_cast<int>(n)).ends.size());
    // Finds the slot of a road end in the junction's sorted list; atFrom tells apart the two ends
    // of an edge.
    auto endIndex = [&](int node, int edge, bool atFrom) {
        const auto& ends = net.junction(node).ends;
        for (std::size_t i = 0; i < ends.size(); ++i)
            if (ends[i].edge == edge && ends[i].atFrom == atFrom) return i;
        return std::size_t{0};
    };

    for (std::size_t i = 0; i < world.edges.size(); ++i) {
        const int e = static_cast<int>(i);
        const RoadEdge& edge = world.edges[i];
        const float half = edge.carriageway() * 0.5f, length = net.trimmedLength(e);
        for (int forward = 1; forward >= 0; --forward) {
            const int count = forward ? edge.lanesForward : edge.lanesBackward;
            for (int k = 0; k < count; ++k) {
                TrafficLane lane;
                lane.id = static_cast<int>(graph.lanes.size());
                lane.edge = e;
                lane.forward = forward;
                lane.laneIndex = k;
                // From km/h to m/s.
                lane.speedLimit = edge.speedLimit / 3.6f;
                // Lanes count from the outer edge inwards: with half = 6 and lanes 3 wide, lane 0
                // runs at 4.5 from the middle and lane 1 at 1.5. Backward lanes mirror this on the
                // other side with their points reversed, so lane 0 is the rightmost in either
                // direction of travel.
                const float w = edge.laneWidth * (static_cast<float>(k) + 0.5f);
                if (forward)
                    lane.points = {net.pointOnEdge(e, 0, half - w), net.pointOnEdge(e, length, half - w)};
                else
                    lane.points = {net.pointOnEdge(e, length, -half + w), net.pointOnEdge(e, 0, -half + w)};
                lane.measure();
                const int endNode = forward ? edge.to : edge.from, startNode = forward ? edge.from : edge.to;
                // A forward lane arrives at the edge's `to` end, where atFrom is false, and leaves
                // from its `from` end; a backward lane does the opposite.
                std::size_t endSlot = endIndex(endNode, e, !forward);
                auto& arriving = at[static_cast<std::size_t>(endNode)][endSlot].arriving;
                auto& leaving =
                    at[static_cast<std::size_t>(startNode)][endIndex(startNode, e, forward)].leaving;
                arriving.push_back(lane.id);
                leaving.push_back(lane.id);
                lane.junction = endNode;
                lane.approach = static_cast<int>(endSlot);
                graph.lanes.push_back(std::move(lane));
            }
        }
    }

    for (std::size_t n = 0; n < world.nodes.size(); ++n) {
        const JunctionShape& shape = net.junction(static_cast<int>(n));
        TrafficJunction junction;
        junction.node = static_cast<int>(n);
        junction.center = world.nodes[n].position;
        junction.radius = shape.trim;
        junction.signalled = shape.isCrossing();
        junction.approachCount = static_cast<int>(shape.ends.size());
        for (std::size_t inEnd = 0; inEnd < shape.ends.size(); ++inEnd) {
            const auto& arriving = at[n][inEnd].arriving;
            for (int laneId : arriving) {
                // A copy, because adding connectors to graph.lanes below can reallocate it and
                // would leave a reference dangling.
                const TrafficLane inLane = graph.lanes[static_cast<std::size_t>(laneId)];
                const glm::vec3 travel = inLane.directionAt(inLane.length());
                std::vector<std::pair<int, Turn>> options;
                for (std::size_t outEnd = 0; outEnd < shape.ends.size(); ++outEnd) {
                    if (outEnd == inEnd && shape.ends.size() > 1) continue; // U-turns only at dead ends
                    const auto& leaving = at[n][outEnd].leaving;
                    if (leaving.empty()) continue;
                    // The lanes leaving by one road end are parallel, so the first gives the
                    // direction for them all.
                    const TrafficLane& first = graph.lanes[static_cast<std::size_t>(leaving.front())];
                    options.emplace_back(static_cast<int>(outEnd), Classify(travel, first.directionAt(0)));
                }
                const int laneCount = static_cast<int>(arriving.size());
                // If no exit suits this lane, it may take them all rather than end here: the kerb
                // lane of two where the sole way on is to the left still turns left.
                bool any = std::any_of(options.begin(), options.end(), [&](const auto& o) {
                    return LaneMayTake(inLane.laneIndex, laneCount, o.second);
                });
                for (const auto& [outEnd, turn] : options) {
                    if (any && !LaneMayTake(inLane.laneIndex, laneCount, turn)) continue;
                    const auto& leaving = at[n][static_cast<std::size_t>(outEnd)].leaving;
                    // A vehicle keeps its lane index across the junction, or takes the innermost
                    // lane where the next road has fewer: lane 2 enters a two-lane road on lane 1.
                    const int target = leaving[static_cast<std::size_t>(
                        std::min(inLane.laneIndex, static_cast<int>(leaving.size()) - 1))];
                    TrafficLane c = Connector(inLane, graph.lanes[static_cast<std::size_t>(target)]);
                    c.id = static_cast<int>(graph.lanes.size());
                    c.junction = static_cast<int>(n);
                    c.approach = static_cast<int>(inEnd);
                    c.from = laneId;
                    c.next = {target};
                    junction.connectors.push_back(c.id);
                    graph.lanes[static_cast<std::size_t>(laneId)].next.push_back(c.id);
                    graph.lanes.push_back(std::move(c));
                }
            }
        }
        // Junctions are added in node order, so a junction's index is its node's.
        graph.junctions.push_back(std::move(junction));
    }
    return graph;
}

} // namespace vt::world_build
