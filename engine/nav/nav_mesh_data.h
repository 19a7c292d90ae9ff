#pragma once

#include "engine/nav/nav_mesh_path.h"
#include "engine/nav/nav_mesh_settings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class dtCrowd;
class dtQueryFilter;
class dtNavMesh;
class dtNavMeshQuery;

namespace vt {

struct RouteGraph;

// A built Detour navigation mesh with its query object and agent crowd. Main thread only.
class NavMeshData {
public:
    // Takes ownership of a filled navigation mesh.
    NavMeshData(dtNavMesh* mesh, NavMeshSettings settings);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    static constexpr int kAllAreas = -1;

    // The straightened path between the navigation-mesh points nearest to `from` and `to`.
    bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) const;
    // The nearest point on the mesh within `radius`, or none.
    std::optional<NavMeshHit> samplePosition(const glm::vec3& point, float radius, int areaMask) const;

    // A coarse graph (the roads) that long path queries plan over first; optional.
    void setRouteGraph(std::shared_ptr<const RouteGraph> graph) { route_ = std::move(graph); }

    int tileCount() const;
    int polygonCount() const;
    const NavMeshSettings& settings() const { return settings_; }
    dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    dtCrowd& crowd() const { return *crowd_; }

    // The mesh as bytes (parameters and tiles), and back.
    std::vector<unsigned char> serialize() const;
    static std::unique_ptr<NavMeshData> Deserialize(const std::vector<unsigned char>& bytes,
                                                    NavMeshSettings settings);

private:
    bool corridorAlong(const std::vector<glm::vec3>& waypoints, unsigned startRef, const float* start,
                       unsigned endRef, const float* end, const dtQueryFilter& filter,
                       std::vector<unsigned>& corridor) const;

    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    dtCrowd* crowd_;
    NavMeshSettings settings_;
    std::shared_ptr<const RouteGraph> route_;
};

} // namespace vt
