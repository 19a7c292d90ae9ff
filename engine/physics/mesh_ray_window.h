#pragma once

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <LinearMath/btVector3.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btCollisionShape;
class btCollisionObject;

namespace vt {

// Short rays against a large static triangle mesh, cast again and again around the same places (a
// vehicle's wheel rays, step after step). Instead of walking the mesh's tree from its root, a ray
// walks a list of the tree's leaves around it, in the tree's own order: a ray inside a region meets
// the same triangles in the same order as against the whole tree, so its hit is the same. Regions
// are small boxes kept while the rays stay in them.
class MeshRayWindow {
public:
    MeshRayWindow();
    ~MeshRayWindow();
    MeshRayWindow(const MeshRayWindow&) = delete;
    MeshRayWindow& operator=(const MeshRayWindow&) = delete;

    // Whether an object's shape can be windowed: a triangle mesh with a compressed tree.
    static bool Supports(const btCollisionObject& mesh);

    // Called whenever a triangle mesh's shape is made or freed: a window then forgets what it kept,
    // since a new mesh may take the place of a freed one at the same address.
    static void MeshShapesChanged();

    // Binds the window to the mesh object; what it kept is dropped when the object, its shape or
    // its tree changed, or when mesh shapes were made or freed since.
    void bind(const btCollisionObject& mesh);

    // The shape a ray from `from` to `to` (world space) is cast against: the window's, with the
    // region's leaves loaded, or the mesh's own shape when its tree cannot be windowed. Null when
    // no triangle's box lies near the ray.
    const btCollisionShape* shapeFor(const btVector3& from, const btVector3& to);

    // For tests: regions built since the window was bound.
    int regionsBuilt() const { return built_; }

private:
    class Tree;
    struct Region {
        btVector3 min{0, 0, 0}, max{0, 0, 0}; // mesh-local
        std::vector<btQuantizedBvhNode> leaves;
        std::uint64_t lastUse = 0;
        bool valid = false;
    };
    Region& regionAround(const btVector3& min, const btVector3& max);
    void build(Region& region, const btVector3& min, const btVector3& max) const;

    const btCollisionObject* mesh_ = nullptr;
    const btBvhTriangleMeshShape* source_ = nullptr;
    const btQuantizedBvh* sourceTree_ = nullptr;
    std::uint64_t meshesVersion_ = 0;
    bool windowed_ = false; // the tree's boxes nest, so a leaf met means its ancestors were met
    std::unique_ptr<Tree> tree_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
    std::array<Region, 8> regions_;
    std::uint64_t uses_ = 0;
    int built_ = 0;
};

} // namespace vt
