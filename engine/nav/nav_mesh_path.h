#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace vt {

enum class NavMeshPathStatus {
    Complete, // reaches the destination
    Partial,  // ends at the reachable point nearest to it
    Invalid,  // no path (a point off the mesh, or no mesh)
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> corners; // the start, each turn of the straightened path, the end

    void Clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0;
    int area = 0;
};

} // namespace vt
