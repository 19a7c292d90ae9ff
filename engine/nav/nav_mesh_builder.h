#pragma once

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_input.h"

#include <memory>
#include <string>

namespace vt {

// Builds a tiled navigation mesh from triangles with Recast (tiles on several threads).
// Null (and the reason in `error`) when nothing walkable was found.
std::unique_ptr<NavMeshData> BuildNavMesh(const NavMeshInput& input, const NavMeshSettings& settings,
                                          std::string* error = nullptr);

// Loads the mesh for `key` from the cache folder or builds it; a build that takes longer than
// `cacheAfterMs` is written to the cache (crash-safely). An empty folder disables the cache.
struct NavMeshLoadReport {
    bool fromCache = false;
    bool cached = false; // written to the cache now
    double buildMilliseconds = 0;
    std::string cacheFile;
};
std::unique_ptr<NavMeshData> LoadOrBuildNavMesh(const NavMeshInput& input, const NavMeshSettings& settings,
                                                const std::string& key, const std::string& cacheFolder,
                                                double cacheAfterMs = 200,
                                                NavMeshLoadReport* report = nullptr);

// Lower-case hex SHA-256 of a text.
std::string Sha256Hex(const std::string& text);

} // namespace vt
