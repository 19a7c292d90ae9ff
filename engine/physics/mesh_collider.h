#pragma once

#include "engine/physics/collider.h"
#include "engine/world/mesh_data.h"

#include <memory>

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

private:
    std::shared_ptr<const MeshData> mesh_;
    bool convex_ = false;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

} // namespace vt
