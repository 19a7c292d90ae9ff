#pragma once

#include "engine/world/road_network.h"
#include "engine/world/world_builder.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>

namespace vantorra::validation {

// Where a point lies across a road: which edge, how far along it and how far to its right of the
// middle line (negative: to its left), with the road's cross-section there.
struct RoadSpot {
    int edge = -1;
    float along = 0;
    float offset = 0;   // metres right of the middle line, looking from the edge's start to its end
    float half = 0;     // half the carriageway: the kerb stands at +-half
    float pavement = 0; // width of the pavement beyond each kerb
    float laneWidth = 0;
    float speedLimit = 0; // km/h

    float across() const { return offset < 0 ? -offset : offset; }
};

// Road placement queries over a built world: its road edges with their cross-sections and its
// traffic lanes.
class RoadMap {
public:
    explicit RoadMap(std::shared_ptr<const vt::BuiltWorld> world);

    const vt::BuiltWorld& world() const { return *world_; }
    const vt::LaneGraph& lanes() const { return world_->lanes; }
    const vt::RoadNetwork& network() const { return network_; }

    // The road edge whose middle line passes nearest to the point (beside its length, not past its
    // ends), or none when no edge lies within `reach` metres of its kerb.
    std::optional<RoadSpot> locate(const glm::vec3& point, float reach = 25) const;
    // How far right of an edge's middle line a point lies (negative: to its left).
    float offsetOn(int edge, const glm::vec3& point) const;
    // Unit direction of an edge, from its start to its end, flat.
    glm::vec3 forward(int edge) const { return network_.forward(edge); }
    // The offsets from the middle line of the edge's traffic lanes (forward lanes right of it).
    std::vector<float> laneOffsets(int edge) const;
    // km/h at the point: the speed limit of the nearest road, or `fallback` off the roads.
    float speedLimitAt(const glm::vec3& point, float fallback) const;

private:
    std::shared_ptr<const vt::BuiltWorld> world_;
    vt::RoadNetwork network_;
};

} // namespace vantorra::validation
