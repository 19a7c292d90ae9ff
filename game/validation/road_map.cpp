/*
 * Answers where a point lies among the roads of a built world. Points are taken relative to an
 * edge's start, flattened, and split by dot products into metres along the edge and metres to its
 * right. locate does this for every edge and keeps the one with the nearest middle line;
 * speedLimitAt builds on it.
 */
#include "game/validation/road_map.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vantorra::validation {

// network_ is built from world_, so world_ must stay declared before it in the class.
RoadMap::RoadMap(std::shared_ptr<const vt::BuiltWorld> world)
    : world_(std::move(world)), network_(world_->description) {}

std::optional<RoadSpot> RoadMap::locate(const glm::vec3& point, float reach) const {
    const auto& edges = world_->description.edges;
    std::optional<RoadSpot> best;
    float bestDistance = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const int e = static_cast<int>(i);
        const glm::vec3 start = network_.start(e);
        glm::vec3 d = point - start;
        d.y = 0;
        const float along = glm::dot(d, network_.forward(e));
        const float length = network_.trimmedLength(e);
        // Past an end the point belongs to the junction there, or to the next edge.
        if (along < -1 || along > length + 1) continue;
        const float offset = glm::dot(d, network_.right(e));
        const vt::RoadEdge& edge = edges[i];
        // Negative on the carriageway itself. With a 7 m carriageway, offset 6 gives 2.5 m beyond
        // the kerb; the pavement's width is allowed on top of the reach.
        const float beyondKerb = std::abs(offset) - edge.carriageway() * 0.5f;
        if (beyondKerb > edge.pavement + reach) continue;
        if (best && std::abs(offset) >= bestDistance) continue;
        best = RoadSpot{
            e, along, offset, edge.carriageway() * 0.5f, edge.pavement, edge.laneWidth, edge.speedLimit};
        bestDistance = std::abs(offset);
    }
    return best;
}

float RoadMap::offsetOn(int edge, const glm::vec3& point) const {
    glm::vec3 d = point - network_.start(edge);
    d.y = 0;
    return glm::dot(d, network_.right(edge));
}

std::vector<float> RoadMap::laneOffsets(int edge) const {
    const vt::RoadEdge& e = world_->description.edges[static_cast<std::size_t>(edge)];
    const float half = e.carriageway() * 0.5f;
    std::vector<float> offsets;
    // Outermost lane first: half 7 and 3.5 m lanes give 5.25, then 1.75; backward lanes mirror
    // this with negative offsets.
    for (int k = 0; k < e.lanesForward; ++k)
        offsets.push_back(half - e.laneWidth * (static_cast<float>(k) + 0.5f));
    for (int k = 0; k < e.lanesBackward; ++k)
        offsets.push_back(-half + e.laneWidth * (static_cast<float>(k) + 0.5f));
    return offsets;
}

float RoadMap::speedLimitAt(const glm::vec3& point, float fallback) const {
    auto spot = locate(point, 5);
    return spot ? spot->speedLimit : fallback;
}

} // namespace vantorra::validation
