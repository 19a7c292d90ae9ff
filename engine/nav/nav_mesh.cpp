/*
 * Forwards queries to the active mesh of the current navigation system, looked up anew on each
 * call so that nothing here holds a mesh pointer between calls.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/navigation_system.h"

namespace vt {
namespace {
NavMeshData* Active() {
    NavigationSystem* system = NavigationSystem::Current();
    return system ? system->active() : nullptr;
}
} // namespace

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
    NavMeshData* mesh = Active();
    if (!mesh) {
        // The caller may reuse one path object, so it must not keep the corners of an earlier
        // query.
        path.Clear();
        return false;
    }
    return mesh->calculatePath(from, to, areaMask, path);
}

NavMeshPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask) {
    NavMeshPath path;
    CalculatePath(from, to, areaMask, path);
    return path;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& point, float radius, int areaMask) {
    NavMeshData* mesh = Active();
    return mesh ? mesh->samplePosition(point, radius, areaMask) : std::nullopt;
}

bool NavMesh::available() {
    return Active() != nullptr;
}

} // namespace vt
