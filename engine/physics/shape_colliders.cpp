/*
 * Builds Bullet collision shapes from the stored dimensions of box, sphere, capsule and mesh
 * colliders. Each setter stores its value and then calls shapeChanged; MakeShape reads the stored
 * fields, bakes in the given scale and returns a new shape that the caller owns. Box extents and
 * radii have a floor of 0.001, so a zero size or scale still gives a shape with volume. A mesh
 * becomes either a convex hull or a triangle tree, and the tree relies on arrays kept alive by the
 * collider.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_tree_cache.h"
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace vt {
namespace {
float LargestAxis(const glm::vec3& v) {
    // Absolute values let a mirrored scale count by its size: (-3, 1, 2) gives 3.
    glm::vec3 a = glm::abs(v);
    return std::max({a.x, a.y, a.z});
}

// Bullet keeps a margin around convex shapes; small shapes need a smaller one.
void FitMargin(btCollisionShape& shape, float smallestHalfExtent) {
    // A half extent of 0.1 gives a margin of 0.02; one of 0.5 would give 0.1 and is held at 0.04.
    shape.setMargin(std::clamp(smallestHalfExtent * 0.2f, 0.001f, 0.04f));
}
} // namespace

VT_REGISTER_COMPONENT(BoxCollider)
VT_REGISTER_COMPONENT(SphereCollider)
VT_REGISTER_COMPONENT(CapsuleCollider)
VT_REGISTER_COMPONENT(MeshCollider)

void BoxCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("size", size_);
}

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // btBoxShape takes half extents: a size of 2 under a scale of -3 gives 3.
    glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(0.001f));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // btBoxShape keeps its margin inside the extents, also when the margin changes.
    FitMargin(*shape, std::min({half.x, half.y, half.z}));
    return shape;
}

void SphereCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", radius_);
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(std::max(0.001f, radius_ * LargestAxis(scale)));
}

void CapsuleCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", radius_);
    f("height", height_);
    f("direction", direction_);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // A value that arrives through Fields has not passed the clamp in setDirection, and it indexes
    // the scale below.
    const int axis = std::clamp(direction_, 0, 2);
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::max(0.001f, radius_ * across);
    // The height includes both round caps, while Bullet wants the distance between their centres.
    // On the y axis with radius 0.5, height 2 and scale (1, 2, 1), the cylinder is 4 - 1 = 3. A
    // height below the diameter leaves a sphere.
    float cylinder = std::max(0.0f, height_ * s[axis] - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("convex", convex_);
}

void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    // Without a mesh or one whole triangle there is no shape, so callers must handle null.
    if (!mesh_ || mesh_->positions.empty() || mesh_->indices.size() < 3) return nullptr;
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& p : mesh_->positions)
            hull->addPoint(btVector3(p.x, p.y, p.z), false);
        hull->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
        // The points were added without updating the bounds, which are computed once here.
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    // The shape reads the mesh's arrays in place; the shared mesh outlives it.
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh_->indices.size() / 3),
        reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh_->indices.data())),
        static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mesh_->positions.size()),
        const_cast<float*>(&mesh_->positions[0].x), static_cast<int>(sizeof(glm::vec3)));
    // The cache calls get the file but no scale, so only the unscaled tree is loaded or saved. A
    // failed load falls through to a fresh build, which then writes the file.
    const bool cached = !treeCacheFile_.empty() && scale == glm::vec3(1.0f);
    const int triangleCount = static_cast<int>(mesh_->indices.size() / 3);
    if (cached)
        if (auto tree = LoadCachedMeshTree(*triangles_, triangleCount, treeCacheFile_)) return tree;
    // The tree keeps a raw pointer to the vertex array, so it must not outlive what triangles_
    // holds.
    auto tree = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true, true);
    tree->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    if (cached) SaveMeshTree(*tree, treeCacheFile_);
    return tree;
}

} // namespace vt
