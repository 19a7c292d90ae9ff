#include "engine/physics/mesh_ray_window.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace vt::test {
namespace {

// A bumpy, tilted grid of `cells` x `cells` one-metre squares, two triangles each, placed off the
// origin and turned, so rays reach it through a real change of frame.
struct Ground {
    explicit Ground(int cells) {
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x)
                positions.insert(positions.end(),
                                 {float(x), float((x * 7 + z * 3) % 5) * 0.1f + 0.05f * float(x), float(z)});
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        triangles = std::make_unique<btTriangleIndexVertexArray>(
            int(indices.size() / 3), indices.data(), int(3 * sizeof(int)), int(positions.size() / 3),
            positions.data(), int(3 * sizeof(float)));
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
        object.setCollisionShape(shape.get());
        object.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(-20, 1, 7)));
    }
    btVector3 toWorld(float x, float y, float z) const {
        return object.getWorldTransform() * btVector3(x, y, z);
    }

    std::vector<float> positions;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;
};

struct Hit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    bool operator==(const Hit& o) const {
        if (hit != o.hit) return false;
        return !hit || (std::memcmp(&fraction, &o.fraction, sizeof fraction) == 0 &&
                        std::memcmp(&normal, &o.normal, sizeof normal) == 0);
    }
};

Hit Cast(const btCollisionObject& object, const btCollisionShape* shape, const btVector3& from,
         const btVector3& to) {
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    if (shape)
        btCollisionWorld::rayTestSingle(
            btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
            const_cast<btCollisionObject*>(&object), shape, object.getWorldTransform(), ray);
    return {ray.hasHit(), ray.m_closestHitFraction, ray.m_hitNormalWorld};
}

// Four wheels' rays driven across the ground in small steps, some straight down through the grid's
// vertices and edges (where neighbouring triangles tie), some slanted: every hit through the window
// is the whole mesh's, to the bit.
TEST(MeshRayWindow, WheelRaysDrivenAcrossTheMeshHitExactlyWhatTheWholeMeshHits) {
    Ground ground(60);
    ASSERT_TRUE(MeshRayWindow::Supports(ground.object));
    MeshRayWindow window;
    window.bind(ground.object);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> tilt(-0.2f, 0.2f);
    int hits = 0, rays = 0;
    for (int step = 0; step < 1500; ++step) {
        const float along = 2 + step * 0.037f;
        const float wheels[4][2] = {{0, 0}, {2.5f, 0}, {0, 6}, {2.5f, 6}};
        for (const auto& w : wheels) {
            const float x = step % 3 == 0 ? std::round(along + w[0]) : along + w[0];
            const float z = step % 5 == 0 ? std::round(10 + w[1]) : 10 + w[1] + along * 0.5f;
            const btVector3 from = ground.toWorld(x, 3, z);
            const btVector3 to = ground.toWorld(x + tilt(random), -1, z + tilt(random));
            const Hit whole = Cast(ground.object, ground.shape.get(), from, to);
            const Hit windowed = Cast(ground.object, window.shapeFor(from, to), from, to);
            ASSERT_EQ(whole, windowed) << "step " << step;
            hits += whole.hit;
            ++rays;
        }
    }
    EXPECT_GT(hits, rays * 9 / 10);
    // The regions follow the wheels instead of being made for every ray.
    EXPECT_LT(window.regionsBuilt(), rays / 4);
}

// Rays beside the mesh find nothing there, with or without a window, and a window bound again
// after mesh shapes were made or freed starts over instead of trusting what it kept.
TEST(MeshRayWindow, RaysOffTheMeshMissAndRebindingDropsTheRegions) {
    Ground ground(20);
    MeshRayWindow window;
    window.bind(ground.object);
    const btVector3 from = ground.toWorld(-5, 3, -5), to = ground.toWorld(-5, -1, -5);
    EXPECT_FALSE(Cast(ground.object, window.shapeFor(from, to), from, to).hit);
    EXPECT_FALSE(Cast(ground.object, ground.shape.get(), from, to).hit);

    const btVector3 onFrom = ground.toWorld(5.5f, 3, 5.5f), onTo = ground.toWorld(5.5f, -1, 5.5f);
    EXPECT_TRUE(Cast(ground.object, window.shapeFor(onFrom, onTo), onFrom, onTo).hit);
    const int built = window.regionsBuilt();
    window.bind(ground.object);
    window.shapeFor(onFrom, onTo);
    EXPECT_EQ(window.regionsBuilt(), built) << "same world: the region is kept";
    MeshRayWindow::MeshShapesChanged();
    window.bind(ground.object);
    EXPECT_EQ(window.regionsBuilt(), 0);
    EXPECT_EQ(Cast(ground.object, window.shapeFor(onFrom, onTo), onFrom, onTo),
              Cast(ground.object, ground.shape.get(), onFrom, onTo));
    EXPECT_EQ(window.regionsBuilt(), 1);
}

} // namespace
} // namespace vt::test
