#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace vantorra {

// The preview's waypoints along a navigation-mesh path, about `interval` metres apart:
//  - one `interval` metres from `from` towards the first corner, when that corner is that far;
//  - between each pair of corners, n = ceil(d / interval) evenly spaced points (the corners
//    themselves left out), each skipped when closer than `interval` to the point taken before it;
//  - last, the point `interval` metres short of `target` on the line from the last corner, or the
//    target itself when the last corner is nearer than that.
// Fewer than two corners give no waypoints.
std::vector<glm::vec3> RouteWaypoints(const glm::vec3& from, const std::vector<glm::vec3>& corners,
                                      const glm::vec3& target, float interval);

// A uniform Catmull-Rom spline through `points` (which repeat the first and last waypoint at their
// ends), at t in [0, 1]; needs at least four points.
glm::vec3 CatmullRomPoint(const std::vector<glm::vec3>& points, float t);

} // namespace vantorra
