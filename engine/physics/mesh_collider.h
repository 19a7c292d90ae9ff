#pragma once

#include "engine/physics/collider.h"
#include "engine/world/mesh_data.h"

#include <memory>
#include <string>

class btTriangleIndexVertexArray;

namespace vt {

// A triangle mesh. Static and kinematic meshes keep their triangles (a bounding-volume tree);
// convex meshes become hulls, which is what a dynamic body needs.
class MeshCollider : public Collider {
    VT_COMPONENT(MeshCollider)
public:
    MeshCollider();
    ~MeshCollider() override;

    void Fields(FieldVisitor& f) override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshData> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    // A file where the tree of this (non-convex, unscaled) mesh is read from, or written to once
    // built; its name must be keyed on the mesh's contents.
    void setTreeCacheFile(std::string file) { treeCacheFile_ = std::move(file); }

private:
    std::shared_ptr<const MeshData> mesh_;
    bool convex_ = false;
    std::string treeCacheFile_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

} // namespace vt
