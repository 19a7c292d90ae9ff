#pragma once

#include "engine/traffic/lane_graph.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vt {

// A drive along a world's traffic lanes, as a line to follow: from a vehicle at `from` heading
// along `heading`, on the lanes of its own side of the road, through the junctions' connectors,
// changing to a neighbouring lane where the next turn leaves from it, to the point of a road lane
// nearest to `to`, turning back at a hairpin only where going round saves a good deal. The line
// starts at `from`. Empty when no lane runs within `reach` metres of either end in the right
// direction or no lanes lead from one to the other.
std::vector<glm::vec3> PlanLaneRoute(const LaneGraph& lanes, const glm::vec3& from, const glm::vec3& heading,
                                     const glm::vec3& to, float reach = 8);

} // namespace vt
