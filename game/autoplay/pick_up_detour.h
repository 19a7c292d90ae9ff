#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace vantorra {

// Bends a planned path through the pick-ups beside it, as a player leaves the lane's middle for a
// coin: every pick-up within `reach` metres of the path (across the ground) becomes a point of the
// path, in the order the path passes it, and the path's own points within `clearance` metres of it
// along the way are dropped so that the bus swings over smoothly. The path's ends stay.
std::vector<glm::vec3> ThroughPickUps(const std::vector<glm::vec3>& path,
                                      const std::vector<glm::vec3>& pickUps, float reach, float clearance);

} // namespace vantorra
