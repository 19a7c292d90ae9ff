/*
 * Fills a plain struct from the active WorldGeometry.
 */
#include "engine/meshes/world_mesh_source.h"

#include "engine/world/world_geometry.h"

namespace vt {

bool WorldMeshSource::FindActive(WorldMeshSource& out) {
    WorldGeometry* geometry = WorldGeometry::Active();
    // Leaves out untouched on failure.
    if (!geometry) return false;
    out.geometry = geometry;
    out.root = &geometry->gameObject();
    // A reused out must not keep another world's meshes when this geometry has no world.
    out.meshes.clear();
    if (geometry->world()) out.meshes = geometry->world()->meshes;
    return true;
}

Component* WorldMeshSource::ActiveGeometry() {
    return WorldGeometry::Active();
}

} // namespace vt
