#include "engine/physics/mesh_tree_cache.h"

#include "engine/core/log.h"
#include "engine/io/atomic_file.h"
#include "engine/io/sha256.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btAlignedAllocator.h>

#include <LinearMath/btAabbUtil2.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace vt {
namespace {

constexpr std::string_view kMagic = "vt-mesh-tree-1\n";
constexpr std::size_t kSumSize = 64; // hexadecimal SHA-256

struct AlignedFree {
    void operator()(void* p) const { btAlignedFree(p); }
};
using AlignedBuffer = std::unique_ptr<void, AlignedFree>;

// A mesh shape whose tree lives in a buffer read from a file: it owns both.
class CachedTreeShape : public btBvhTriangleMeshShape {
public:
    CachedTreeShape(btStridingMeshInterface& triangles, AlignedBuffer buffer, btQuantizedBvh* tree)
        : btBvhTriangleMeshShape(&triangles, true, false), buffer_(std::move(buffer)), tree_(tree) {
        // The physics library reads a tree back in place as its base type only; the derived type
        // adds no data and the shape calls only base operations on a tree it does not own, so the
        // pointer is passed on as the library's own in-place loading does, without a checked cast.
        setOptimizedBvh(reinterpret_cast<btOptimizedBvh*>(tree));
    }
    // The base leaves a tree it was given alone; this one was made in place in the buffer.
    ~CachedTreeShape() override { tree_->~btQuantizedBvh(); }

private:
    AlignedBuffer buffer_;
    btQuantizedBvh* tree_;
};

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, got);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

// The bounds a mesh shape works out for itself when it is made, found in one pass over the
// triangles instead of one per direction: per axis, the first vertex met with the largest and
// with the smallest coordinate, in the order and with the filter the shape's own search uses, and
// the shape's margin (none yet) added as it adds it.
void SetShapeBounds(btStridingMeshInterface& triangles) {
    struct Extremes : btInternalTriangleIndexCallback {
        btVector3 highest[3], lowest[3];
        btScalar highDot[3], lowDot[3];
        Extremes() {
            for (int i = 0; i < 3; ++i) {
                highest[i] = lowest[i] = btVector3(0, 0, 0);
                highDot[i] = lowDot[i] = -BT_LARGE_FLOAT;
            }
        }
        void internalProcessTriangleIndex(btVector3* triangle, int, int) override {
            const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            if (!TestTriangleAgainstAabb2(triangle, -everywhere, everywhere)) return;
            for (int v = 0; v < 3; ++v)
                for (int i = 0; i < 3; ++i) {
                    if (triangle[v][i] > highDot[i]) {
                        highDot[i] = triangle[v][i];
                        highest[i] = triangle[v];
                    }
                    if (-triangle[v][i] > lowDot[i]) {
                        lowDot[i] = -triangle[v][i];
                        lowest[i] = triangle[v];
                    }
                }
        }
    } extremes;
    const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    triangles.InternalProcessAllTriangles(&extremes, -everywhere, everywhere);
    constexpr btScalar kMargin = 0; // a concave shape's margin until one is set
    btVector3 min(0, 0, 0), max(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        max[i] = extremes.highest[i][i] + kMargin;
        min[i] = extremes.lowest[i][i] - kMargin;
    }
    triangles.setPremadeAabb(min, max);
}

// Every leaf names a triangle of this mesh: a tree made for another mesh is refused.
bool LeavesFit(const btQuantizedBvh& tree, int triangleCount) {
    const QuantizedNodeArray& nodes = const_cast<btQuantizedBvh&>(tree).getQuantizedNodeArray();
    for (int i = 0; i < nodes.size(); ++i) {
        const btQuantizedBvhNode& node = nodes[i];
        if (!node.isLeafNode()) {
            if (node.getEscapeIndex() <= 0 || i + node.getEscapeIndex() > nodes.size()) return false;
            continue;
        }
        if (node.getPartId() != 0 || node.getTriangleIndex() < 0 || node.getTriangleIndex() >= triangleCount)
            return false;
    }
    return nodes.size() > 0;
}

} // namespace

std::unique_ptr<btBvhTriangleMeshShape> LoadCachedMeshTree(btStridingMeshInterface& triangles,
                                                           int triangleCount, const std::string& file) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) return nullptr;
    const std::size_t header = kMagic.size() + kSumSize;
    if (bytes.size() <= header || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
        Log::Warning("mesh tree cache '" + file + "' is not one; building the tree again");
        return nullptr;
    }
    const std::string_view payload = std::string_view(bytes).substr(header);
    if (Sha256Hex(payload) != std::string_view(bytes).substr(kMagic.size(), kSumSize)) {
        Log::Warning("mesh tree cache '" + file + "' is damaged; building the tree again");
        return nullptr;
    }
    AlignedBuffer buffer(btAlignedAlloc(payload.size(), 16));
    if (!buffer) return nullptr;
    std::memcpy(buffer.get(), payload.data(), payload.size());
    btQuantizedBvh* tree =
        btQuantizedBvh::deSerializeInPlace(buffer.get(), static_cast<unsigned>(payload.size()), false);
    if (!tree || !tree->isQuantized() || !LeavesFit(*tree, triangleCount)) {
        if (tree) tree->~btQuantizedBvh();
        Log::Warning("mesh tree cache '" + file + "' does not fit the mesh; building the tree again");
        return nullptr;
    }
    SetShapeBounds(triangles);
    return std::make_unique<CachedTreeShape>(triangles, std::move(buffer), tree);
}

bool SaveMeshTree(const btBvhTriangleMeshShape& shape, const std::string& file) {
    btOptimizedBvh* tree = const_cast<btBvhTriangleMeshShape&>(shape).getOptimizedBvh();
    if (!tree || !tree->isQuantized()) return false;
    const unsigned size = tree->calculateSerializeBufferSize();
    AlignedBuffer buffer(btAlignedAlloc(size, 16));
    if (!buffer || !tree->serializeInPlace(buffer.get(), size, false)) return false;
    const std::string_view payload(static_cast<const char*>(buffer.get()), size);
    std::string contents;
    contents.reserve(kMagic.size() + kSumSize + size);
    contents.append(kMagic).append(Sha256Hex(payload)).append(payload);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    std::string error;
    if (ReplaceFile(file, contents, error)) return true;
    Log::Warning("mesh tree cache '" + file + "' could not be written: " + error);
    return false;
}

} // namespace vt
