#pragma once

#include "engine/nav/nav_mesh_input.h"
#include "engine/nav/nav_mesh_path.h"

#include <glm/vec3.hpp>

#include <optional>

namespace vt {

// Queries on the navigation mesh of the current scene's world. Without one, paths are invalid
// and samples find nothing.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int Area(NavArea area) { return 1 << area; }

    // The corners of the shortest path between the mesh points nearest to from and to.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);
    static NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask = AllAreas);
    // The nearest point on the mesh within `radius` of `point`, or none.
    static std::optional<NavMeshHit> SamplePosition(const glm::vec3& point, float radius,
                                                    int areaMask = AllAreas);
    static bool available();
};

} // namespace vt
