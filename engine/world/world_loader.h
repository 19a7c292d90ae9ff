#pragma once

#include "engine/io/json_fields.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/world/world_builder.h"

#include <memory>
#include <string>

namespace vt {

class GameObject;

// A scene's "world" member is an object with the description (or the path of a JSON file with it,
// relative to the content folder). Loading parses it (faults go to `error`, broken elements are
// skipped), builds it, then loads or builds its navigation mesh, and creates the "World" object:
//   World (WorldGeometry)
//     Ground     MeshCollider of roads, junctions, pavements and blocks
//     Buildings  MeshCollider of the buildings
//     Terrain    TerrainCollider, when the world has terrain
std::shared_ptr<BuiltWorld> BuildWorldFromJson(const Json& section, const WorldErrorSink& error);
void BuildWorldNavMesh(BuiltWorld& world, const std::string& cacheFolder,
                       NavMeshLoadReport* report = nullptr);
// The ground's and buildings' collision trees are cached in `cacheFolder`'s "navmesh" folder, keyed
// on the world's hash, when both are given.
GameObject* SpawnWorld(std::shared_ptr<BuiltWorld> world, const std::string& cacheFolder = {});
std::string MeshTreeCacheFile(const BuiltWorld& world, const std::string& cacheFolder, const char* mesh);

} // namespace vt
