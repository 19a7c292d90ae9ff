#include "engine/physics/mesh_ray_window.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace vt {
namespace {
std::uint64_t meshesVersion = 1;

// How far a region reaches around the ray it was built for, so that it serves the next steps' rays.
constexpr btScalar kRegionMargin = 1;
// A ray, taken into the mesh's frame here, must lie this far inside a region: the physics library
// takes it into that frame with its own arithmetic, which may round differently.
constexpr btScalar kRaySlack = 0.05f;

// The tree's quantization, which its owner keeps to itself; the window's tree must share it exactly.
struct Quantization : btQuantizedBvh {
    static const btVector3& min(const btQuantizedBvh& tree) { return tree.*(&Quantization::m_bvhAabbMin); }
    static const btVector3& max(const btQuantizedBvh& tree) { return tree.*(&Quantization::m_bvhAabbMax); }
    static const btVector3& scale(const btQuantizedBvh& tree) {
        return tree.*(&Quantization::m_bvhQuantization);
    }
};

// The shape's tree, as the base type: a tree read back from a file is one (see mesh_tree_cache).
const btQuantizedBvh* TreeOf(const btBvhTriangleMeshShape& shape) {
    return reinterpret_cast<const btQuantizedBvh*>(
        const_cast<btBvhTriangleMeshShape&>(shape).getOptimizedBvh());
}

const QuantizedNodeArray& NodesOf(const btQuantizedBvh& tree) {
    return const_cast<btQuantizedBvh&>(tree).getQuantizedNodeArray();
}

int SubtreeSize(const QuantizedNodeArray& nodes, int i) {
    return nodes[i].isLeafNode() ? 1 : nodes[i].getEscapeIndex();
}

bool Contains(const btQuantizedBvhNode& outer, const btQuantizedBvhNode& inner) {
    for (int k = 0; k < 3; ++k)
        if (inner.m_quantizedAabbMin[k] < outer.m_quantizedAabbMin[k] ||
            inner.m_quantizedAabbMax[k] > outer.m_quantizedAabbMax[k])
            return false;
    return true;
}

// Every internal node's box holds its children's. A ray's walk then reaches each leaf whose box
// it meets, and the leaves alone decide what the walk reports.
bool BoxesNest(const QuantizedNodeArray& nodes) {
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes[i].isLeafNode()) continue;
        const int left = i + 1, right = left + SubtreeSize(nodes, left);
        if (right >= nodes.size() || i + nodes[i].getEscapeIndex() > nodes.size()) return false;
        if (!Contains(nodes[i], nodes[left]) || !Contains(nodes[i], nodes[right])) return false;
    }
    return nodes.size() > 0;
}

bool Inside(const btVector3& min, const btVector3& max, const btVector3& outerMin,
            const btVector3& outerMax) {
    for (int k = 0; k < 3; ++k)
        if (min[k] < outerMin[k] || max[k] > outerMax[k]) return false;
    return true;
}
} // namespace

// A tree made of a list of another tree's leaves, under the same quantization: walked in order,
// it reports what the other tree's walk reports among those leaves.
class MeshRayWindow::Tree : public btOptimizedBvh {
public:
    explicit Tree(const btQuantizedBvh& source) {
        m_useQuantization = true;
        m_bvhAabbMin = Quantization::min(source);
        m_bvhAabbMax = Quantization::max(source);
        m_bvhQuantization = Quantization::scale(source);
        m_curNodeIndex = 0;
    }
    void load(const std::vector<btQuantizedBvhNode>& leaves) {
        m_quantizedContiguousNodes.resize(static_cast<int>(leaves.size()));
        for (int i = 0; i < static_cast<int>(leaves.size()); ++i)
            m_quantizedContiguousNodes[i] = leaves[static_cast<std::size_t>(i)];
        m_curNodeIndex = static_cast<int>(leaves.size());
    }
};

MeshRayWindow::MeshRayWindow() = default;
MeshRayWindow::~MeshRayWindow() = default;

bool MeshRayWindow::Supports(const btCollisionObject& mesh) {
    const btCollisionShape* shape = mesh.getCollisionShape();
    if (!shape || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    const btQuantizedBvh* tree = TreeOf(*static_cast<const btBvhTriangleMeshShape*>(shape));
    return tree && const_cast<btQuantizedBvh*>(tree)->isQuantized();
}

void MeshRayWindow::MeshShapesChanged() {
    ++meshesVersion;
}

void MeshRayWindow::bind(const btCollisionObject& mesh) {
    const auto& source = *static_cast<const btBvhTriangleMeshShape*>(mesh.getCollisionShape());
    if (&mesh == mesh_ && &source == source_ && TreeOf(source) == sourceTree_ &&
        meshesVersion == meshesVersion_)
        return;
    mesh_ = &mesh;
    source_ = &source;
    sourceTree_ = TreeOf(source);
    meshesVersion_ = meshesVersion;
    for (Region& r : regions_)
        r.valid = false;
    built_ = 0;
    windowed_ = BoxesNest(NodesOf(*sourceTree_));
    if (!windowed_) return;
    tree_ = std::make_unique<Tree>(*sourceTree_);
    // The window's shape reads the mesh's own triangles at the mesh's scale. Their bounds are handed
    // over, or making the shape would go through every triangle to find them again.
    auto* triangles = const_cast<btStridingMeshInterface*>(source.getMeshInterface());
    if (!triangles->hasPremadeAabb())
        triangles->setPremadeAabb(source.getLocalAabbMin(), source.getLocalAabbMax());
    shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles, true, false);
    shape_->setOptimizedBvh(tree_.get(), source.getLocalScaling());
}

const btCollisionShape* MeshRayWindow::shapeFor(const btVector3& from, const btVector3& to) {
    if (!windowed_) return source_;
    const btTransform toLocal = mesh_->getWorldTransform().inverse();
    const btVector3 a = toLocal * from, b = toLocal * to;
    const btVector3 slack(kRaySlack, kRaySlack, kRaySlack);
    btVector3 min = a, max = a;
    min.setMin(b);
    max.setMax(b);
    const Region& region = regionAround(min - slack, max + slack);
    if (region.leaves.empty()) return nullptr;
    tree_->load(region.leaves);
    return shape_.get();
}

MeshRayWindow::Region& MeshRayWindow::regionAround(const btVector3& min, const btVector3& max) {
    ++uses_;
    for (Region& r : regions_)
        if (r.valid && Inside(min, max, r.min, r.max)) {
            r.lastUse = uses_;
            return r;
        }
    Region& oldest =
        *std::min_element(regions_.begin(), regions_.end(), [](const Region& x, const Region& y) {
            return !x.valid || (y.valid && x.lastUse < y.lastUse);
        });
    const btVector3 margin(kRegionMargin, kRegionMargin, kRegionMargin);
    build(oldest, min - margin, max + margin);
    oldest.lastUse = uses_;
    ++built_;
    return oldest;
}

// The region's leaves: those whose boxes meet it, in the tree's order (a walk of the tree by boxes).
void MeshRayWindow::build(Region& region, const btVector3& min, const btVector3& max) const {
    region.min = min;
    region.max = max;
    region.valid = true;
    region.leaves.clear();
    unsigned short qMin[3], qMax[3];
    sourceTree_->quantizeWithClamp(qMin, min, 0);
    sourceTree_->quantizeWithClamp(qMax, max, 1);
    const QuantizedNodeArray& nodes = NodesOf(*sourceTree_);
    int i = 0;
    while (i < nodes.size()) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool meets = testQuantizedAabbAgainstQuantizedAabb(qMin, qMax, node.m_quantizedAabbMin,
                                                                 node.m_quantizedAabbMax);
        if (node.isLeafNode() && meets) region.leaves.push_back(node);
        i += meets || node.isLeafNode() ? 1 : node.getEscapeIndex();
    }
}

} // namespace vt
