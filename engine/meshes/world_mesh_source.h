#pragma once

#include "engine/world/mesh_data.h"

#include <memory>
#include <vector>

namespace vt {

class Component;
class GameObject;

// The drawable part of the world that is active now, read without pulling the physics headers
// into the rendering side.
struct WorldMeshSource {
    Component* geometry = nullptr; // the world's WorldGeometry
    GameObject* root = nullptr;    // its "World" object
    std::vector<std::shared_ptr<const MeshData>> meshes;

    // False when no world is active.
    static bool FindActive(WorldMeshSource& out);
    // The active world's WorldGeometry (null when none), without copying its mesh list.
    static Component* ActiveGeometry();
};

} // namespace vt
